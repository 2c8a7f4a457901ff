// Qt's own texts read in Chinese whatever the locale the program starts in; every message box
// has a caption.
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "ModalDriver.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/Translations.h"
#include "ui/main/ProgramTitle.h"

using namespace chenglan::ui;

// Each slot builds its own message or button boxes, so their texts come from the translations and
// captions that main installs before qExec runs the slots.
class ChineseTextsTest : public QObject {
    Q_OBJECT

private slots:
    void standardButtonsReadInChinese() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("要保存吗？"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Reads the label the box gives one of its standard buttons; it is only asked for the
        // three buttons passed to the constructor above.
        const auto text = [&](QMessageBox::StandardButton b) { return box.button(b)->text(); };
        // Only the start of each label is compared, so a translation that adds text after the
        // Chinese word still passes.
        QVERIFY2(text(QMessageBox::Yes).startsWith(QStringLiteral("是")), qPrintable(text(QMessageBox::Yes)));
        QVERIFY2(text(QMessageBox::No).startsWith(QStringLiteral("否")), qPrintable(text(QMessageBox::No)));
        QVERIFY2(text(QMessageBox::Cancel).startsWith(QStringLiteral("取消")), qPrintable(text(QMessageBox::Cancel)));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Save | QDialogButtonBox::Open);
        // The button box labels are checked with contains, so text on either side of the Chinese
        // word is allowed.
        QVERIFY2(buttons.button(QDialogButtonBox::Ok)->text().contains(QStringLiteral("确定")),
                 qPrintable(buttons.button(QDialogButtonBox::Ok)->text()));
        QVERIFY(buttons.button(QDialogButtonBox::Save)->text().contains(QStringLiteral("保存")));
        QVERIFY(buttons.button(QDialogButtonBox::Open)->text().contains(QStringLiteral("打开")));
    }

    void messageBoxWithoutCaptionTakesTheProgramsName() {
        // Tell gets an empty caption here, and the first compare below expects the application
        // name, set to the program title, in its place.
        QCoreApplication::setApplicationName(ProgramTitle());
        QList<SeenBox> boxes = WithBoxes([] { Tell(nullptr, QString(), QStringLiteral("设置完成")); });
        // A box given its own caption keeps it: the warning's 错误 must come through unchanged as
        // the second caption seen.
        boxes +=
            WithBoxes([] { QMessageBox::warning(nullptr, QStringLiteral("错误"), QStringLiteral("不存在这个日期")); });
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].caption, ProgramTitle());
        QCOMPARE(boxes[1].caption, QStringLiteral("错误"));
    }
};

// Starts in an English locale, as a desktop set to English would.
int main(int argc, char** argv) {
    // LC_ALL overrides LANG, and both name English or C, so any Chinese text seen later can only
    // come from the translations installed below.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LC_ALL", "C");
    // The variables are set before QApplication is constructed, so the application starts in that
    // locale.
    QApplication app(argc, argv);
    // Without the translations every check would fail on English labels, so the run stops at once
    // with status 1 and names the package to install.
    if (!InstallChineseTranslations(app)) {
        qCritical("Qt's Chinese translations are not installed (qt6-translations-l10n)");
        return 1;
    }
    InstallMessageCaptions(app);
    ChineseTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ChineseTextsTest.moc"
