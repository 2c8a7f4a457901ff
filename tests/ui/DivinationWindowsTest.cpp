// The hour lesson and lot window, the ancient divinations reader, and the menu entries that open
// them.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ChildWidget.h"
#include "ModalDriver.h"
#include "calendar/ChineseCalendar.h"
#include "ui/common/GbkQt.h"
#include "ui/divination/LiuRenWindow.h"
#include "ui/divination/ZaZhanWindow.h"
#include "ui/main/MainWindow.h"

using namespace chenglan::ui;

namespace {

// Windows built over this directory read their data from the built program's bin directory, whose
// path the build supplies as CHENGLAN_BINARY_DIR.
const QString kBuiltAppDir = QStringLiteral(CHENGLAN_BINARY_DIR "/bin");

// QVERIFY inside this void helper only returns from the helper; the failure is still recorded
// against the running test.
void WriteGbkFile(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    std::string gbk;
    QString error;
    // The text is turned into GBK bytes before writing, and a text GBK cannot hold fails here
    // instead of reaching the file.
    QVERIFY(ToGbk(text, gbk, error));
    file.write(gbk.data(), static_cast<qint64>(gbk.size()));
}

}  // namespace

// Each slot builds its own window or temporary directory, so nothing passes from one slot to the
// next.
class DivinationWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void hourLesson() {
        LiuRenWindow w(LiuRenWindow::Use::HourLesson, kBuiltAppDir);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("李淳风六壬时课"));
        // In the hour lesson the panzg panel is hidden; lots checks the reverse, panzg shown and
        // the lists hidden.
        QVERIFY(!Child<QWidget>(w, "panzg")->isVisible());
        auto* months = Child<QListWidget>(w, "lstm");
        auto* days = Child<QListWidget>(w, "lstd");
        auto* hours = Child<QListWidget>(w, "lsts");
        // With 12 months, 30 days and 24 hours, a month or day row is its value minus one and an
        // hour row is the hour itself.
        QCOMPARE(months->count(), 12);
        QCOMPARE(days->count(), 30);
        QCOMPARE(hours->count(), 24);
        // It opens at today's lunar month and day and the clock's hour.
        const QDateTime now = QDateTime::currentDateTime();
        chenglan::YiTime lunar;
        // Today is converted to lunar at midnight, and the window's opening rows are compared with
        // that month and day and the clock's hour.
        chenglan::ChineseCalendar().SolarToLunar(
            {static_cast<int16_t>(now.date().year()), static_cast<int16_t>(now.date().month()),
             static_cast<int16_t>(now.date().day()), 0, 0},
            lunar);
        QCOMPARE(months->currentRow(), lunar.month - 1);
        QCOMPARE(days->currentRow(), lunar.day - 1);
        QCOMPARE(hours->currentRow(), now.time().hour());
        days->setCurrentRow(0);
        QCOMPARE(days->currentItem()->text(), QStringLiteral("初一日"));
        // The last rows pick the twelfth month, thirtieth day and hour 23, giving the heading
        // 十二月三十日23时 checked below.
        months->setCurrentRow(11);
        days->setCurrentRow(29);
        hours->setCurrentRow(23);
        Child<QPushButton>(w, "Btnok")->click();
        const QStringList lines = Child<QPlainTextEdit>(w, "Memo1")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(0, 2),
                 QStringList({QStringLiteral("起课时间：十二月三十日23时"), QStringLiteral("得[小吉]课论断如下：")}));
        QCOMPARE(lines.size(), 9);  // heading, opening and three pieces after the two head lines
        // The seventh line of the reading must open with six spaces.
        QVERIFY(lines[6].startsWith(QStringLiteral("      ")));

        // The help button shows exactly one message box, caught by WithBoxes, holding the window's
        // one-line description.
        const QList<SeenBox> help = WithBoxes([&] { Child<QPushButton>(w, "BitBtn2")->click(); });
        QCOMPARE(help.size(), 1);
        QCOMPARE(help[0].text, QStringLiteral("根据时间（农历）起一课断吉凶。"));
    }

    void lots() {
        LiuRenWindow w(LiuRenWindow::Use::Lots, kBuiltAppDir);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("诸葛神数"));
        QVERIFY(Child<QWidget>(w, "panzg")->isVisible());
        QVERIFY(!Child<QWidget>(w, "lstm")->isVisible());
        auto* edit = Child<QLineEdit>(w, "ledthz");
        auto* memo = Child<QPlainTextEdit>(w, "Memo2");
        QCOMPARE(edit->text(), QStringLiteral("求测字"));
        // With the default three characters the lot is drawn without any message box.
        QVERIFY(WithBoxes([&] { Child<QPushButton>(w, "Btnce")->click(); }).isEmpty());
        const QString lot = memo->toPlainText();
        QVERIFY(!lot.isEmpty());
        // The default 求测字 must give lot 三四二, with the poem and explanation sections that follow
        // it.
        QVERIFY2(lot.startsWith(QStringLiteral("【测字:求测字,得第三四二签】\n\n●签诗：")), qPrintable(lot));
        QVERIFY(lot.contains(QStringLiteral("\n\n※解签：")));

        struct Case {
            QString input, message;
            QMessageBox::Icon icon;
            QString left;
        };
        // The three cases are too few characters, characters that are not Chinese, and a character
        // without a stroke count; the critical refusal clears the input, the informational ones
        // keep it.
        const Case cases[] = {
            {QStringLiteral("求测"), QStringLiteral("必须输入3个汉字"), QMessageBox::Information,
             QStringLiteral("求测")},
            {QStringLiteral("求测ab"), QStringLiteral("必须输入汉字"), QMessageBox::Critical, QString()},
            {QStringLiteral("求丂字"), QStringLiteral("找不到\"丂\"这个汉字的笔画"), QMessageBox::Information,
             QStringLiteral("求丂字")},
        };
        for (const Case& c : cases) {
            edit->setText(c.input);
            const QList<SeenBox> boxes = WithBoxes([&] { Child<QPushButton>(w, "Btnce")->click(); });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, c.message);
            QCOMPARE(boxes[0].icon, c.icon);
            QCOMPARE(edit->text(), c.left);
            QVERIFY(memo->toPlainText().isEmpty());  // the last lot is not shown beside the refusal
        }
    }

    void ancientDivinations() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dat")));
        const QString file = dir.path() + QStringLiteral("/dat/zazhan.txt");
        // The first line lists the kinds, then each has a [kind] section closed by [end]; the
        // window opens on the first listed kind, 求财, so 利西 is shown although its section comes
        // second.
        WriteGbkFile(file, QStringLiteral("求财,出行,\r\n[出行]\r\n宜东\r\n[end]\r\n[求财]\r\n利西\r\n[end]\r\n"));
        ZaZhanWindow w(dir.path());
        w.show();
        auto* kinds = Child<QListWidget>(w, "ListBox1");
        auto* memo = Child<QPlainTextEdit>(w, "Memo1");
        QCOMPARE(kinds->count(), 2);
        QCOMPARE(kinds->currentRow(), 0);
        QCOMPARE(memo->toPlainText(), QStringLiteral("利西\n"));
        kinds->setCurrentRow(1);
        QCOMPARE(memo->toPlainText(), QStringLiteral("宜东\n"));
        // The file is read again at every choice.
        WriteGbkFile(file, QStringLiteral("求财,出行,\r\n[出行]\r\n宜南\r\n"));
        // Row 1 is already current, so setCurrentRow(1) would change nothing; a mouse click on it
        // must still make the window read the rewritten file, where 出行 now says 宜南 without an
        // [end].
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, kinds->visualItemRect(kinds->item(1)).center());
        QCOMPARE(memo->toPlainText(), QStringLiteral("宜南\n"));

        QVERIFY(QFile::remove(file));
        // Once the file is removed, a fresh window lists no kinds and shows no text.
        ZaZhanWindow empty(dir.path());
        QCOMPARE(Child<QListWidget>(empty, "ListBox1")->count(), 0);
        QVERIFY(Child<QPlainTextEdit>(empty, "Memo1")->toPlainText().isEmpty());
    }

    // Each entry must exist and be enabled, and triggering it must bring up a modal window with
    // the expected title.
    void menuEntriesOpenTheWindows() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dat")));
        MainWindow main(dir.path());
        main.show();
        const std::pair<QString, QString> entries[] = {
            {QStringLiteral("六壬时课"), QStringLiteral("李淳风六壬时课")},
            {QStringLiteral("诸葛神数"), QStringLiteral("诸葛神数")},
            {QStringLiteral("古代杂占"), QStringLiteral("古代杂占")},
        };
        for (const auto& [entry, title] : entries) {
            QAction* action = nullptr;
            // Every menu-bar action is scanned and the last one whose text matches is kept.
            for (QAction* a : main.menuBar()->findChildren<QAction*>())
                if (a->text() == entry) action = a;
            QVERIFY(action && action->isEnabled());
            QString opened;
            WithBoxes([&] { action->trigger(); }, QMessageBox::Ok,
                      [&](QWidget* modal) {
                          // Modals other than TFrmLiuRen and TFrmZaZhan are passed over by this
                          // callback; a matching one has its title recorded and is closed so the
                          // trigger can return.
                          if (modal->objectName() != QStringLiteral("TFrmLiuRen") &&
                              modal->objectName() != QStringLiteral("TFrmZaZhan"))
                              return;
                          opened = modal->windowTitle();
                          modal->close();
                      });
            // opened stays empty when no matching window came up, so a missing window fails this
            // compare.
            QCOMPARE(opened, title);
        }
    }
};

QTEST_MAIN(DivinationWindowsTest)
#include "DivinationWindowsTest.moc"
