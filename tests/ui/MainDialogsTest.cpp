// The main window with its casting dialogs, casting-time dialog, pane menus and settings entries.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "ChildWidget.h"
#include "ModalDriver.h"
#include "ui/casting/CastingTimeDialog.h"
#include "ui/casting/ChartSettingsDialog.h"
#include "ui/casting/CoinCastDialog.h"
#include "ui/casting/NameCastDialog.h"
#include "ui/casting/TimeCastDialog.h"
#include "ui/casting/TimePickers.h"
#include "ui/casting/TrigramCastDialog.h"
#include "ui/main/MainWindow.h"
#include "ui/panes/ReadingPane.h"

using namespace chenglan;
using namespace chenglan::ui;

namespace {

QAction* MenuAction(QMainWindow& w, const QString& text) {
    for (QAction* a : w.menuBar()->findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

// Runs `drive` on the first visible modal dialog of type T.
template <typename T>
std::function<void(QWidget*)> Drive(std::function<void(T*)> drive) {
    auto done = std::make_shared<bool>(false);
    return [drive, done](QWidget* modal) {
        auto* dialog = qobject_cast<T*>(modal);
        if (*done || !dialog || !dialog->isVisible()) return;
        *done = true;
        drive(dialog);
    };
}

}  // namespace

class MainDialogsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> w_;

    void Cast(int item, const std::function<void(QWidget*)>& drive) {
        auto* methods = w_->findChild<QComboBox*>(QStringLiteral("CboQiGua"));
        const QList<SeenBox> boxes = WithBoxes([&] { methods->activated(item); }, QMessageBox::Ok, drive);
        QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));
    }

private slots:
    void init() {
        QDir(dir_.path()).mkpath(QStringLiteral("dat"));
        w_ = std::make_unique<MainWindow>(dir_.path());
        w_->show();
        w_->Query().castTime = YiTime{2000, 1, 1, 12, 0};
    }
    void cleanup() { w_.reset(); }

    void hexagramNameCast() {
        Cast(4, Drive<NameCastDialog>([](NameCastDialog* d) {
            d->SelectCell(0, 8);
            d->findChild<QCheckBox*>(QStringLiteral("Chk0"))->setChecked(true);
            d->onCast();
        }));
        QVERIFY(w_->ChartReady());
        QCOMPARE(w_->MethodName(), QStringLiteral("卦名起卦"));
        QCOMPARE(QByteArray(w_->Query().mainLines), QByteArray("121113"));
        QCOMPARE(QByteArray(w_->Query().changedLines), QByteArray("121112"));
        QVERIFY(w_->SixLinePane()->toPlainText().contains(QStringLiteral("火天大有")));
    }

    void coinCastAndACancelledTrigramCast() {
        Cast(0, Drive<CoinCastDialog>([](CoinCastDialog* d) {
            d->findChild<QRadioButton*>(QStringLiteral("RdoBox5_3"))->click();
            d->onCast();
        }));
        QCOMPARE(w_->MethodName(), QStringLiteral("铜钱摇卦"));
        QCOMPARE(QByteArray(w_->Query().mainLines), QByteArray("111114"));
        const QString shown = w_->SixLinePane()->toPlainText();

        Cast(10, Drive<TrigramCastDialog>([](TrigramCastDialog* d) { d->reject(); }));
        QCOMPARE(int(w_->Query().method), 5);  // set before the dialog, kept when it is cancelled
        QCOMPARE(w_->MethodName(), QStringLiteral("铜钱摇卦"));
        QCOMPARE(QByteArray(w_->Query().mainLines), QByteArray("111114"));
        QCOMPARE(w_->SixLinePane()->toPlainText(), shown);

        Cast(10, Drive<TrigramCastDialog>([](TrigramCastDialog* d) { d->onCast(); }));
        QCOMPARE(w_->MethodName(), QStringLiteral("其它方式"));
        QCOMPARE(QByteArray(w_->Query().mainLines), QByteArray("111111"));
    }

    void lifetimeCastTakesTheBirthTime() {
        w_->TimeSettings().year = 1983, w_->TimeSettings().month = 12, w_->TimeSettings().day = 1;
        w_->TimeSettings().hour = 8, w_->TimeSettings().lunarInput = 1;
        Cast(2, Drive<TimeCastDialog>([](TimeCastDialog* d) { d->onLifetimeCast(); }));
        QCOMPARE(w_->MethodName(), QStringLiteral("终身卦"));
        QCOMPARE(int(w_->Query().castTime.year), 1984);
        QCOMPARE(int(w_->Query().castTime.month), 1);
        QCOMPARE(int(w_->Query().castTime.day), 3);
        QCOMPARE(int(w_->Query().lunarInput), 0);
        QCOMPARE(int(w_->TimeSettings().lunarInput), 1);  // the dialog keeps the entry as made

        // A time cast names its method and leaves the casting time alone.
        Cast(2, Drive<TimeCastDialog>([](TimeCastDialog* d) {
            Child<QRadioButton>(*d, "Rdogl")->click();
            Child<QLineEdit>(*d, "Edtyear")->setText(QStringLiteral("2000"));
            Child<QComboBox>(*d, "cbom")->setCurrentIndex(1);
            Child<QComboBox>(*d, "cbod")->setCurrentIndex(4);
            Child<QComboBox>(*d, "cbos")->setCurrentIndex(12);
            d->onTimeCast();
        }));
        QCOMPARE(w_->MethodName(), QStringLiteral("时间起卦"));
        QCOMPARE(QByteArray(w_->Query().mainLines), QByteArray("122232"));
        QCOMPARE(int(w_->Query().castTime.year), 1984);
    }

    void castingTimeButton() {
        QList<SeenBox> boxes = WithBoxes([&] { w_->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click(); },
                                         QMessageBox::Ok, Drive<CastingTimeDialog>([](CastingTimeDialog* d) {
                                             Child<QLineEdit>(*d, "Edtyear")->setText(QStringLiteral("2012"));
                                             Child<QRadioButton>(*d, "Rdonl")->click();
                                             d->onConfirm();
                                         }));
        QVERIFY(boxes.isEmpty());
        QCOMPARE(int(w_->Query().castTime.year), 2012);
        QCOMPARE(int(w_->Query().lunarInput), 1);
        QCOMPARE(int(w_->TimeSettings().year), 2012);
        QCOMPARE(int(w_->TimeSettings().lunarInput), 1);
    }

    void menusAndPaneMenus() {
        for (const QString& text : {QStringLiteral("笔画数修改"), QStringLiteral("排盘设置"), QStringLiteral("默认"),
                                    QStringLiteral("字体设置"), QStringLiteral("背景色设置")}) {
            QAction* a = MenuAction(*w_, text);
            QVERIFY2(a && a->isEnabled(), qPrintable(text));
        }
        QVERIFY(w_->SixLinePane()->findChild<QMenu*>(QStringLiteral("PopRdtly")));
        QVERIFY(w_->PlumPane()->findChild<QMenu*>(QStringLiteral("PopRdtMh")));

        const QList<SeenBox> boxes = WithBoxes([&] { MenuAction(*w_, QStringLiteral("排盘设置"))->trigger(); },
                                               QMessageBox::Ok,
                                               Drive<ChartSettingsDialog>([](ChartSettingsDialog* d) { d->onSave(); }));
        QVERIFY(boxes.isEmpty());
        QVERIFY(QFile::exists(dir_.path() + QStringLiteral("/dat/set.ini")));

        w_->PlumPane()->SetPaneFont(QStringLiteral("DejaVu Sans"), 20);
        const QList<SeenBox> done = WithBoxes([&] { MenuAction(*w_, QStringLiteral("默认"))->trigger(); });
        QCOMPARE(done.size(), 1);
        QCOMPARE(done[0].text, QStringLiteral("设置完成"));
        QCOMPARE(w_->PlumPane()->PaneFontSize(), 12);
    }
};

QTEST_MAIN(MainDialogsTest)
#include "MainDialogsTest.moc"
