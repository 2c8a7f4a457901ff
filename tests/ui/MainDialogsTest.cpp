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
#include "MainWindowParts.h"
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

// Returns the first menu-bar action whose text equals `text` exactly, or nullptr when none does.
QAction* MenuAction(QMainWindow& w, const QString& text) {
    for (QAction* a : w.menuBar()->findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

// init builds a fresh MainWindow over dir_ before every slot and cleanup destroys it, so slots
// share no session state, though files written under dir_ stay for later slots.
class MainDialogsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Held by pointer so cleanup can destroy each slot's window before init builds the next one.
    std::unique_ptr<MainWindow> w_;

    // Emits activated on the CboQiGua combo for item `item`, as a user's choice would, and hands
    // the dialog that opens to `drive`; any message box seen along the way fails the test with its
    // text.
    void Cast(int item, const std::function<void(QWidget*)>& drive) {
        auto* methods = w_->findChild<QComboBox*>(QStringLiteral("CboQiGua"));
        const QList<SeenBox> boxes = WithBoxes([&] { methods->activated(item); }, QMessageBox::Ok, drive);
        // boxes[0] is only read when the list is not empty, since the conditional picks an empty
        // string otherwise.
        QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));
    }

private slots:
    void init() {
        // The dat folder must exist before the window is built over the directory.
        QDir(dir_.path()).mkpath(QStringLiteral("dat"));
        w_ = std::make_unique<MainWindow>(dir_.path());
        w_->show();
        // Every slot starts from the casting time 2000-01-01 12:00.
        w_->Session().SetCastingTime({YiTime{2000, 1, 1, 12, 0}, false, false});
    }
    void cleanup() { w_.reset(); }

    void hexagramNameCast() {
        // Item 4 opens the name dialog, which is driven directly: pick a cell, check Chk0, then
        // cast.
        Cast(4, Drive<NameCastDialog>([](NameCastDialog* d) {
                 d->SelectCell(0, 8);
                 d->findChild<QCheckBox*>(QStringLiteral("Chk0"))->setChecked(true);
                 d->onCast();
             }));
        QVERIFY(w_->Session().ChartReady());
        QCOMPARE(w_->Session().MethodName(), QStringLiteral("卦名起卦"));
        // The main and changed lines are compared as digit bytes; here they differ only in the
        // last digit, 3 against 2.
        QCOMPARE(QByteArray(w_->Session().Query().mainLines), QByteArray("121113"));
        QCOMPARE(QByteArray(w_->Session().Query().changedLines), QByteArray("121112"));
        QVERIFY(SixLinePane(*w_)->toPlainText().contains(QStringLiteral("火天大有")));
    }

    void coinCastAndACancelledTrigramCast() {
        Cast(0, Drive<CoinCastDialog>([](CoinCastDialog* d) {
                 d->findChild<QRadioButton*>(QStringLiteral("RdoBox5_3"))->click();
                 d->onCast();
             }));
        QCOMPARE(w_->Session().MethodName(), QStringLiteral("铜钱摇卦"));
        QCOMPARE(QByteArray(w_->Session().Query().mainLines), QByteArray("111114"));
        const QString shown = SixLinePane(*w_)->toPlainText();

        // Cancelling the trigram dialog must leave the coin cast's method name, lines and shown
        // chart in place.
        Cast(10, Drive<TrigramCastDialog>([](TrigramCastDialog* d) { d->reject(); }));
        QCOMPARE(int(w_->Session().Query().method), 5);  // set before the dialog, kept when it is cancelled
        QCOMPARE(w_->Session().MethodName(), QStringLiteral("铜钱摇卦"));
        QCOMPARE(QByteArray(w_->Session().Query().mainLines), QByteArray("111114"));
        QCOMPARE(SixLinePane(*w_)->toPlainText(), shown);

        Cast(10, Drive<TrigramCastDialog>([](TrigramCastDialog* d) { d->onCast(); }));
        QCOMPARE(w_->Session().MethodName(), QStringLiteral("其它方式"));
        QCOMPARE(QByteArray(w_->Session().Query().mainLines), QByteArray("111111"));
    }

    void lifetimeCastTakesTheBirthTime() {
        TimeCastSettings& settings = w_->Session().TimeSettings();
        // The birth time 1983-12-01 08:00 is entered as lunar, and the cast must store it as the
        // solar 1984-01-03 with lunarInput 0.
        settings.year = 1983, settings.month = 12, settings.day = 1, settings.hour = 8, settings.lunarInput = 1;
        Cast(2, Drive<TimeCastDialog>([](TimeCastDialog* d) { d->onLifetimeCast(); }));
        QCOMPARE(w_->Session().MethodName(), QStringLiteral("终身卦"));
        QCOMPARE(int(w_->Session().Query().castTime.year), 1984);
        QCOMPARE(int(w_->Session().Query().castTime.month), 1);
        QCOMPARE(int(w_->Session().Query().castTime.day), 3);
        QCOMPARE(int(w_->Session().Query().lunarInput), 0);
        QCOMPARE(int(w_->Session().TimeSettings().lunarInput), 1);  // the dialog keeps the entry as made

        // A time cast names its method and its entered moment becomes the casting time: the chart
        // of 2000-02-05 12:00 is laid with that day's pillars, as `chenglan-cli cast time` lays it.
        Cast(2, Drive<TimeCastDialog>([](TimeCastDialog* d) {
                 // After Rdogl, the combo indexes 1, 4, 12 and 0 pick the month, day, hour and
                 // minute that the expected heading reads as 2月5日12时0分.
                 Child<QRadioButton>(*d, "Rdogl")->click();
                 Child<QLineEdit>(*d, "Edtyear")->setText(QStringLiteral("2000"));
                 Child<QComboBox>(*d, "cbom")->setCurrentIndex(1);
                 Child<QComboBox>(*d, "cbod")->setCurrentIndex(4);
                 Child<QComboBox>(*d, "cbos")->setCurrentIndex(12);
                 Child<QComboBox>(*d, "cbomin")->setCurrentIndex(0);
                 d->onTimeCast();
             }));
        QCOMPARE(w_->Session().MethodName(), QStringLiteral("时间起卦"));
        QCOMPARE(QByteArray(w_->Session().Query().mainLines), QByteArray("122232"));
        const QString shown = SixLinePane(*w_)->toPlainText();
        for (const QString& part :
             {QStringLiteral("起卦公历：2000年2月5日12时0分"), QStringLiteral("庚辰年  戊寅月  癸巳日  戊午时"),
              QStringLiteral("山水蒙"), QStringLiteral("山地剥")})
            QVERIFY2(shown.contains(part), qPrintable(part + QStringLiteral("\n") + shown.left(300)));
        // After a time cast the casting time no longer follows the clock.
        QVERIFY(!w_->Session().TimeSource().FollowsClock());
    }

    // Until the user sets the casting time each cast takes the moment it is made; once set, the
    // time stays; the window shows which is in force, and the user may return to the clock.
    void castsFollowTheClockUntilTheTimeIsSet() {
        // The lambda reads the shared YiTime at each call, so the test moves the clock by writing
        // through now.
        auto now = std::make_shared<YiTime>(YiTime{2024, 3, 1, 9, 15});
        // A fresh clock-driven source follows the clock, as the next check confirms.
        w_->Session().TimeSource() = CastingTimeSource([now] { return *now; });
        auto* button = Child<QToolButton>(*w_, "SpeedButton1");
        auto* follow = Child<QCheckBox>(*w_, "ChkClock");
        QVERIFY(w_->Session().TimeSource().FollowsClock());
        QVERIFY(w_->ComposeAndShow());
        QVERIFY(SixLinePane(*w_)->toPlainText().contains(QStringLiteral("起卦公历：2024年3月1日9时15分")));
        *now = YiTime{2024, 3, 1, 15, 40};  // the afternoon of the same day
        QVERIFY(w_->ComposeAndShow());
        QVERIFY(SixLinePane(*w_)->toPlainText().contains(QStringLiteral("起卦公历：2024年3月1日15时40分")));

        // Confirming the dialog with only the year changed keeps the clock's 03-01 15:40 and stops
        // following the clock.
        const QList<SeenBox> boxes =
            WithBoxes([&] { button->click(); }, QMessageBox::Ok, Drive<CastingTimeDialog>([](CastingTimeDialog* d) {
                          Child<QLineEdit>(*d, "Edtyear")->setText(QStringLiteral("2012"));
                          d->onConfirm();
                      }));
        QVERIFY(boxes.isEmpty());
        QVERIFY(!follow->isChecked());
        QCOMPARE(button->text(), QStringLiteral("2012-03-01 15:40"));
        *now = YiTime{2024, 3, 2, 8, 0};
        QVERIFY(w_->ComposeAndShow());
        QVERIFY(SixLinePane(*w_)->toPlainText().contains(QStringLiteral("起卦公历：2012年3月1日15时40分")));

        // Checking ChkClock returns to the clock, and the button shows 当前时间 again.
        follow->click();
        QVERIFY(follow->isChecked());
        QCOMPARE(button->text(), QStringLiteral("当前时间"));
        QVERIFY(w_->ComposeAndShow());
        QVERIFY(SixLinePane(*w_)->toPlainText().contains(QStringLiteral("起卦公历：2024年3月2日8时0分")));

        // A time written into the query otherwise (as a stored case shown again writes its own)
        // is kept, not replaced by the clock.
        w_->Session().Query().castTime = YiTime{2008, 10, 17, 9, 30};
        w_->Session().Query().lunarInput = 1;
        QVERIFY(w_->ComposeAndShow());
        QVERIFY(SixLinePane(*w_)->toPlainText().contains(QStringLiteral("起卦农历：戊子年")));
        QVERIFY(!follow->isChecked());
        QCOMPARE(button->text(), QStringLiteral("农2008-10-17 09:30"));
    }

    void castingTimeButton() {
        // Confirming with year 2012 and Rdonl must write both the year and the lunar flag to the
        // query and to the time settings.
        QList<SeenBox> boxes = WithBoxes([&] { w_->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click(); },
                                         QMessageBox::Ok, Drive<CastingTimeDialog>([](CastingTimeDialog* d) {
                                             Child<QLineEdit>(*d, "Edtyear")->setText(QStringLiteral("2012"));
                                             Child<QRadioButton>(*d, "Rdonl")->click();
                                             d->onConfirm();
                                         }));
        QVERIFY(boxes.isEmpty());
        QCOMPARE(int(w_->Session().Query().castTime.year), 2012);
        QCOMPARE(int(w_->Session().Query().lunarInput), 1);
        QCOMPARE(int(w_->Session().TimeSettings().year), 2012);
        QCOMPARE(int(w_->Session().TimeSettings().lunarInput), 1);
    }

    void menusAndPaneMenus() {
        // Each settings entry must exist and be enabled; a failing check names the entry.
        for (const QString& text : {QStringLiteral("笔画数修改"), QStringLiteral("排盘设置"), QStringLiteral("默认"),
                                    QStringLiteral("字体设置"), QStringLiteral("背景色设置")}) {
            QAction* a = MenuAction(*w_, text);
            QVERIFY2(a && a->isEnabled(), qPrintable(text));
        }
        // Each pane must carry its own context menu, found by object name.
        QVERIFY(SixLinePane(*w_)->findChild<QMenu*>(QStringLiteral("PopRdtly")));
        QVERIFY(PlumPane(*w_)->findChild<QMenu*>(QStringLiteral("PopRdtMh")));

        // Saving from the chart settings dialog must write dat/set.ini under the window's
        // directory, here the temporary one.
        const QList<SeenBox> boxes =
            WithBoxes([&] { MenuAction(*w_, QStringLiteral("排盘设置"))->trigger(); }, QMessageBox::Ok,
                      Drive<ChartSettingsDialog>([](ChartSettingsDialog* d) { d->onSave(); }));
        QVERIFY(boxes.isEmpty());
        QVERIFY(QFile::exists(dir_.path() + QStringLiteral("/dat/set.ini")));

        // The font is set to 20 first so that 默认 is seen to reset it: one 设置完成 box, then size 12.
        PlumPane(*w_)->SetPaneFont(QStringLiteral("DejaVu Sans"), 20);
        const QList<SeenBox> done = WithBoxes([&] { MenuAction(*w_, QStringLiteral("默认"))->trigger(); });
        QCOMPARE(done.size(), 1);
        QCOMPARE(done[0].text, QStringLiteral("设置完成"));
        QCOMPARE(PlumPane(*w_)->PaneFontSize(), 12);
    }
};

QTEST_MAIN(MainDialogsTest)
#include "MainDialogsTest.moc"
