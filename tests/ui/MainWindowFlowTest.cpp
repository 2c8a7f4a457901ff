// The main window's casting and reading flows: re-lay, number casting, refusals, explanations.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

#include "MainWindowParts.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "ui/casting/TimePickers.h"
#include "ui/common/GbkQt.h"
#include "ui/main/ChartSharing.h"
#include "ui/main/MainWindow.h"
#include "ui/panes/ReadingPane.h"
#include "ui/reference/ClassicTextWindow.h"

using namespace chenglan::ui;

namespace {

// Answers every input box with the next of `answers` (an empty answer cancels). With `shown`,
// each box's text as it came up is recorded there, its selected part in brackets.
std::function<void(QWidget*)> Answer(QStringList answers, std::shared_ptr<QStringList> shown = {}) {
    // The queue sits behind a shared pointer because the returned std::function may be copied;
    // every copy then uses up the same list, so each input box that comes up takes the next answer
    // in turn.
    auto queue = std::make_shared<QStringList>(std::move(answers));
    return [queue, shown](QWidget* modal) {
        // Only input boxes are answered; any other modal window is left alone here, so a dialog
        // opened by the same action needs a different driver.
        auto* input = qobject_cast<QInputDialog*>(modal);
        if (!input) return;
        if (shown) {
            // The line edit is read before the answer is set, so `shown` records what the window
            // put in the box when it came up, not what the test typed.
            const QLineEdit* edit = input->findChild<QLineEdit*>();
            QString text = edit->text();
            // The closing bracket is inserted first so the start index stays valid. Example:
            // "12ab3" with "ab" selected (start 2, end 4) becomes "12ab]3", then "12[ab]3".
            if (edit->hasSelectedText())
                text.insert(edit->selectionEnd(), QLatin1Char(']')).insert(edit->selectionStart(), QLatin1Char('['));
            shown->append(text);
        }
        // Once the answers run out, the box is rejected, as a user pressing Cancel would, so a
        // window that keeps asking still ends.
        if (queue->isEmpty()) {
            input->reject();
            return;
        }
        input->setTextValue(queue->takeFirst());
        input->accept();
    };
}

// Returns the format of the first character of the first occurrence of `what`. The cursor goes one
// past that character because a cursor reports the format of the character before it. A missing
// text gives a default format, so a colour check on it fails rather than crashes.
QTextCharFormat FormatAt(ReadingPane* pane, const QString& what) {
    const int pos = static_cast<int>(pane->toPlainText().indexOf(what));
    if (pos < 0) return {};
    QTextCursor c(pane->document());
    c.setPosition(pos + 1);
    return c.charFormat();
}

}  // namespace

// Each test gets a fresh main window, shown, with its casting time fixed. The temporary app folder
// is a member, so it is shared by all the tests of one run.
class MainWindowFlowTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Created in init and destroyed in cleanup, so no chart, memo or session state carries from
    // one test to the next.
    std::unique_ptr<MainWindow> w_;

    // In the method box, the methods sit at even indexes with separators between them. The tests
    // use 0 for the coin cast, 6 for the number cast and 12 for the random cast.
    QComboBox* Methods() { return w_->findChild<QComboBox*>(QStringLiteral("CboQiGua")); }

    // Clicks text line `line` of the six-line pane in its left or right half; the tooltip it leaves.
    QString ClickLine(int line, bool leftHalf) {
        ReadingPane* six = SixLinePane(*w_);
        // `line` counts from 1, while document blocks count from 0.
        const QTextBlock block = six->document()->findBlockByNumber(line - 1);
        QTextCursor c(block);
        QRect r = six->cursorRect(c);
        // The left-half click lands 2 pixels inside the start of the row's text; the right-half
        // click lands at three quarters of the pane's width, for example x = 600 in an 800-pixel
        // pane.
        QPoint p(leftHalf ? r.left() + 2 : six->width() * 3 / 4, r.center().y());
        QTest::mouseClick(six->viewport(), Qt::LeftButton, {}, p);
        // The tooltip is what a click leaves behind, so an empty string means the row gave no
        // explanation.
        return six->toolTip();
    }

private slots:
    // QFile::copy does not overwrite, so from the second test on the copy fails harmlessly: the
    // file from the first test is already there.
    void init() {
        QDir(dir_.path()).mkpath(QStringLiteral("dat"));
        QFile::copy(QStringLiteral(CHENGLAN_BINARY_DIR "/bin/dat/hzlen.dat"),
                    dir_.path() + QStringLiteral("/dat/hzlen.dat"));
        w_ = std::make_unique<MainWindow>(dir_.path());
        w_->show();
        // A fixed time makes the default cast the same in every test, which is why the tests can
        // expect 地天泰 changing to 地火明夷.
        w_->Session().SetCastingTime({chenglan::YiTime{2000, 1, 1, 12, 0}, false, false});
    }
    void cleanup() { w_.reset(); }

    // Laying right after start-up needs no prior cast: ComposeAndShow builds the chart from the
    // default cast and the fixed time.
    void relayRightAfterStartUpShowsTheDefaultCast() {
        QVERIFY(!w_->Session().ChartReady());
        QVERIFY(w_->ComposeAndShow());
        QVERIFY(w_->Session().ChartReady());
        const QString text = SixLinePane(*w_)->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("地天泰")) && text.contains(QStringLiteral("之  地火明夷")),
                 qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("起卦方式：其他方式")));
        QVERIFY(!PlumPane(*w_)->toPlainText().isEmpty());
        QVERIFY(Memo(*w_)->toPlainText().startsWith(QStringLiteral("爻像解析：")));
        // A freshly laid reading does not count as edited by the user.
        QVERIFY(!SixLinePane(*w_)->IsEdited());
    }

    // Emitting activated stands in for the user picking item 6, the number cast. Its input box is
    // answered with 123456, and any message box would be recorded, so an empty list means none
    // came up.
    void numberCastFillsPanesMemoAndColours() {
        const auto boxes =
            WithBoxes([&] { Methods()->activated(6); }, QMessageBox::Ok, Answer({QStringLiteral("123456")}));
        QVERIFY(boxes.isEmpty());
        QVERIFY(w_->Session().ChartReady());
        QCOMPARE(w_->Session().MethodName(), QStringLiteral("数字起卦"));
        ReadingPane* six = SixLinePane(*w_);
        const QString text = six->toPlainText();
        // The expected figures add up: 21 is the sum of the six digits, 6 is 1+2+3 and 15 is
        // 4+5+6.
        QVERIFY(text.contains(QStringLiteral("数字：123456\n总数：21，上卦数：6，下卦数：15")));
        // Each FormatAt looks at the first character of the label, so these checks cover how
        // labels and headings are coloured, not the values beside them.
        QCOMPARE(FormatAt(six, QStringLiteral("干支")).foreground().color(), QColor(Qt::blue));
        QCOMPARE(FormatAt(six, QStringLiteral("主变卦")).foreground().color(), QColor(Qt::red));
        const QTextCharFormat heading = FormatAt(six, QStringLiteral("爻像解析"));
        QCOMPARE(heading.foreground().color(), QColor(Qt::blue));
        QCOMPARE(heading.fontWeight(), int(QFont::Bold));
        QCOMPARE(FormatAt(six, QStringLiteral("求测人")).foreground().color(), QColor(Qt::black));
        QVERIFY(Memo(*w_)->toPlainText().startsWith(QStringLiteral("爻像解析：")));
    }

    // A refused number is asked again with the text kept: the wrong characters selected, or all
    // of it when the count is wrong.
    void badNumbersAreAskedAgain() {
        // Filled by Answer with the text of each input box as it came up, with the selected part
        // in brackets.
        auto shown = std::make_shared<QStringList>();
        const auto boxes = WithBoxes([&] { Methods()->activated(6); }, QMessageBox::Ok,
                                     Answer({QStringLiteral("1"), QStringLiteral("12ab3"), QString()}, shown));
        // Three answers give three input boxes but only two refusal boxes; the third answer is
        // empty and ends the asking without a chart.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].text, QStringLiteral("数字个数为 2至 40个！"));
        QCOMPARE(boxes[1].text, QStringLiteral("应该输入数字！"));
        // The first box comes up empty. "1" has too few digits, so all of it comes back selected.
        // In "12ab3" only the letters are selected.
        QCOMPARE(*shown, (QStringList{QString(), QStringLiteral("[1]"), QStringLiteral("12[ab]3")}));
        QVERIFY(!w_->Session().ChartReady());
        QVERIFY(SixLinePane(*w_)->toPlainText().isEmpty());
    }

    void blankItemsDoNothing() {
        const chenglan::QueryInfo before = w_->Session().Query();
        // Setting the index first mimics the combo box already showing the separator when it is
        // activated; the window has to put back the item shown before.
        Methods()->setCurrentIndex(7);  // the separator below 数字起卦
        const auto boxes = WithBoxes([&] { Methods()->activated(7); });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(w_->Session().Query().method, before.method);
        QVERIFY(SixLinePane(*w_)->toPlainText().isEmpty());
        QCOMPARE(Methods()->currentIndex(), 0);  // the method shown before stays shown
        // Showing the random cast first makes it the item to restore, so the final check shows the
        // window restores the previous item, not simply index 0.
        Methods()->setCurrentIndex(12);
        // No answer is given, so any box the random cast opens is closed with its default button.
        WithBoxes([&] { Methods()->activated(12); });  // 随机起卦
        Methods()->setCurrentIndex(11);                // the separator above it
        WithBoxes([&] { Methods()->activated(11); });
        QCOMPARE(Methods()->currentText(), QStringLiteral("随机起卦"));
    }

    // With the asker empty, laying is refused with exactly one prompt, and ComposeAndShow reports
    // failure.
    void emptyAskerIsRefused() {
        w_->findChild<QLineEdit*>(QStringLiteral("Edtname"))->clear();
        const auto boxes = WithBoxes([&] { QVERIFY(!w_->ComposeAndShow()); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("姓名或占问事宜不能为空"));
        QCOMPARE(boxes[0].caption, QStringLiteral("提示"));
    }

    // A cast made while asker or matter is empty is kept: the box says how to go on, and 布卦
    // lays out that cast once the field is filled.
    void aCastWithoutAskerIsKeptForRelaying() {
        auto* asker = w_->findChild<QLineEdit*>(QStringLiteral("Edtname"));
        asker->clear();
        // The number is given, but there is no asker, so the cast is kept without a chart and one
        // box explains how to go on.
        const auto boxes =
            WithBoxes([&] { Methods()->activated(6); }, QMessageBox::Ok, Answer({QStringLiteral("123456")}));
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("姓名或占问事宜不能为空")));
        QVERIFY(boxes[0].text.contains(QStringLiteral("布卦")));
        QVERIFY(!w_->Session().ChartReady());
        // Focus goes to the empty asker field, so the user can type there at once.
        QCOMPARE(w_->focusWidget(), asker);
        asker->setText(QStringLiteral("某人"));
        // 布卦 lays out the kept cast with no new input box, so no box comes up and the chart shows
        // the earlier number.
        QVERIFY(WithBoxes([&] { w_->findChild<QPushButton*>(QStringLiteral("Btobg"))->click(); }).isEmpty());
        QVERIFY(w_->Session().ChartReady());
        QVERIFY(SixLinePane(*w_)->toPlainText().contains(QStringLiteral("数字：123456")));
    }

    void failedReadingShowsTheEngineMessageAndKeepsThePanes() {
        QVERIFY(w_->ComposeAndShow());
        const QString shown = SixLinePane(*w_)->toPlainText();
        // The query is changed in place, so the next laying uses year 2051, outside the 1900 to
        // 2050 range named in the engine's message.
        w_->Session().Query().castTime.year = 2051;
        const auto boxes = WithBoxes([&] { QVERIFY(!w_->ComposeAndShow()); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("错误"));
        QCOMPARE(boxes[0].text, QStringLiteral("年份在1900-2050之间"));
        // The panes keep the last good reading while the session reports no chart, so later
        // actions that need a chart refuse.
        QCOMPARE(SixLinePane(*w_)->toPlainText(), shown);
        QVERIFY(!w_->Session().ChartReady());
    }

    // Before any reading there is no chart to explain, so even a line row gives no tooltip.
    void clickingAChartRowExplainsItsLine() {
        QCOMPARE(ClickLine(9, true), QString());  // before the first reading
        QVERIFY(w_->ComposeAndShow());
        // The six lines sit on every other row, from 6爻 at row 9 down to 1爻 at row 19. Row 10 lies
        // between two lines, and the right half of a line row is not part of the line, so both
        // give nothing.
        QVERIFY2(ClickLine(9, true).startsWith(QStringLiteral("6爻")), qPrintable(ClickLine(9, true)));
        QVERIFY(ClickLine(19, true).startsWith(QStringLiteral("1爻")));
        QCOMPARE(ClickLine(10, true), QString());
        QCOMPARE(ClickLine(9, false), QString());
    }

    // 复制盘面 puts the header and chart on the clipboard, lined up when a CJK character takes two
    // columns; 复制盘面和分析 adds the memo. Both are in the File menu and the panes' menus.
    void copyChartPutsTheLinedUpChartOnTheClipboard() {
        // The actions are found by objectName. The same QAction objects are checked in the pane
        // menus below, so triggering one here stands for every place it appears.
        auto* copy = w_->findChild<QAction*>(QStringLiteral("mnuF_copyChart"));
        auto* copyAll = w_->findChild<QAction*>(QStringLiteral("mnuF_copyChartAnalysis"));
        QVERIFY(copy && copyAll);
        for (const char* menu : {"PopRdtly", "PopRdtMh"})
            QVERIFY(w_->findChild<QMenu*>(QLatin1String(menu))->actions().contains(copy));
        QApplication::clipboard()->clear();
        // Without a chart, copying is refused with one box and the clipboard stays empty.
        QCOMPARE(Texts(WithBoxes([&] { copy->trigger(); })), QStringList{QStringLiteral("请先排盘，再复制盘面。")});
        QVERIFY(QApplication::clipboard()->text().isEmpty());
        QVERIFY(w_->ComposeAndShow());
        copy->trigger();
        const QString chart = QApplication::clipboard()->text();
        QVERIFY2(chart.startsWith(QStringLiteral("求测人：")) && chart.contains(QStringLiteral("地天泰")) &&
                     !chart.contains(QStringLiteral("爻像解析")),
                 qPrintable(chart));
        // The row's first U+2501 character marks where the drawing starts. Its display column is
        // the sum of GbkWidth over the characters before it, so CJK text in front is counted at
        // its real width.
        QSet<int> columns;  // where the main hexagram's drawing starts in each line row
        for (const QString& row : chart.split(QLatin1Char('\n'))) {
            const int at = static_cast<int>(row.indexOf(QChar(0x2501)));
            if (at < 0) continue;
            int column = 0;
            for (int i = 0; i < at; ++i) column += GbkWidth(row[i]);
            columns.insert(column);
        }
        // A single column means the drawing starts at the same display column in every line row.
        QCOMPARE(columns.size(), 1);
        copyAll->trigger();
        const QString withAnalysis = QApplication::clipboard()->text();
        // The full copy is the chart copy, unchanged, then a newline and the memo.
        QVERIFY(withAnalysis.startsWith(chart + QLatin1Char('\n') + QStringLiteral("爻像解析：")));
    }

    // A double-click on a hexagram's name in the chart opens 易经卦爻辞 at it (the changed
    // hexagram for its name); the viewer then finds hexagrams by received number and by name.
    void doubleClickingAHexagramNameOpensTheClassicAtIt() {
        QVERIFY(w_->ComposeAndShow());  // 地天泰 之 地火明夷
        ReadingPane* six = SixLinePane(*w_);
        // Double-clicks the second character of `text` and returns the heading of the classic-text
        // window, or an empty string while that window is not open.
        const auto doubleClick = [&](const QString& text) {
            const int at = static_cast<int>(six->toPlainText().indexOf(text));
            QTextCursor c(six->document());
            c.setPosition(at + 1);
            QTest::mouseDClick(six->viewport(), Qt::LeftButton, {}, six->cursorRect(c).center());
            auto* classic = w_->findChild<ClassicTextWindow*>();
            return classic && classic->isVisible() ? Child<QLabel>(*classic, "lab0")->text() : QString();
        };
        // One past "(" lands on 坤, beside the name rather than on it, so nothing opens.
        QCOMPARE(doubleClick(QStringLiteral("(坤宫")), QString());  // beside the name
        // One past "天" lands on 泰 in the main hexagram's name, which opens the window at 地天泰.
        QCOMPARE(doubleClick(QStringLiteral("天泰(")), QStringLiteral("地天泰"));
        QCOMPARE(doubleClick(QStringLiteral("火明夷")), QStringLiteral("地火明夷"));
        SaveScreenshot(*w_, QStringLiteral("classic-from-chart"));
        auto* classic = w_->findChild<ClassicTextWindow*>();
        auto* find = Child<QLineEdit>(*classic, "EdtFind");
        // Types into the find box and presses Return. It returns the text of the box that comes
        // up, or the window's heading when no box comes up.
        const auto findHexagram = [&](const QString& text) {
            find->setText(text);
            const QStringList said = Texts(WithBoxes([&] { QTest::keyClick(find, Qt::Key_Return); }));
            return said.isEmpty() ? Child<QLabel>(*classic, "lab0")->text() : said.value(0);
        };
        // A number from 1 to 64, a name in traditional characters, or the name alone all find a
        // hexagram; 65 is out of range and brings up a box.
        QCOMPARE(findHexagram(QStringLiteral("44")), QStringLiteral("天风姤"));
        QCOMPARE(findHexagram(QStringLiteral("澤山咸")), QStringLiteral("泽山咸"));
        QCOMPARE(findHexagram(QStringLiteral("未济")), QStringLiteral("火水未济"));
        QCOMPARE(findHexagram(QStringLiteral("65")),
                 QStringLiteral("没有找到“65”。请输入卦名（如 天风姤 或 姤）或卦序 1-64。"));
        // A failed search leaves the viewer open.
        QVERIFY(classic->isVisible());
    }

    // 保存为图片: the whole pane as shown, at the ratio asked for, in its colours.
    void theReadingPictureHoldsTheWholePaneAtTheRatio() {
        QVERIFY(w_->ComposeAndShow());
        ReadingPane* six = SixLinePane(*w_);
        // The same pane drawn at ratio 1 and ratio 2; the second must be exactly twice as large on
        // each side.
        const QImage one = ReadingImage(*six, 1), two = ReadingImage(*six, 2);
        QCOMPARE(two.size(), one.size() * 2);
        QVERIFY(one.height() > six->viewport()->height());  // the whole text, not the part on view
        // The bottom-right pixel has no text on it, so it shows the pane's background.
        QCOMPARE(one.pixelColor(one.width() - 1, one.height() - 1), six->Background());
        int drawn = 0;
        // Every fourth pixel in each direction is sampled; more than 100 non-background samples
        // show that text was drawn.
        for (int y = 0; y < one.height(); y += 4)
            for (int x = 0; x < one.width(); x += 4) drawn += one.pixelColor(x, y) != six->Background();
        QVERIFY(drawn > 100);
        QVERIFY(w_->findChild<QMenu*>(QStringLiteral("PopRdtMh"))
                    ->actions()
                    .contains(w_->findChild<QAction*>(QStringLiteral("mnuF_saveImage"))));
    }

    // chenglan-cli reading --png draws the same picture without a window: the pane of the reading
    // at twice the ratio, as wide as a pane of its size.
    void theCommandLineWritesTheReadingAsAPicture() {
        const QString png = dir_.path() + QStringLiteral("/reading.png");
        QProcess cli;
        // The child process inherits the test's environment, so it finds the same libraries and
        // display settings.
        cli.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        cli.start(QStringLiteral(CHENGLAN_BINARY_DIR "/bin/chenglan-cli"),
                  {QStringLiteral("reading"), QStringLiteral("--lines"), QStringLiteral("311214"),
                   QStringLiteral("--time"), QStringLiteral("2025-05-02T09:30"), QStringLiteral("--pane"),
                   QStringLiteral("plum"), QStringLiteral("--png"), png, QStringLiteral("--data-dir"), dir_.path()});
        // Waits up to 30 seconds; a hung or failed start fails the test here instead of blocking
        // it.
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QImage image;
        QVERIFY(image.load(png, "PNG"));
        QVERIFY(image.width() > 1000 && image.height() > 500);
        // The background is not known here, so the bottom-right pixel, which has no text on it, is
        // taken as the background.
        const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
        int drawn = 0;  // text drawn over the background
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4) drawn += image.pixelColor(x, y) != background;
        QVERIFY(drawn > 100);
    }

    void rowsAreExplainedByTheReadingOnViewAfterACancelledCast() {
        // A number cast writes its rows two lines lower; a coin cast cancelled after it leaves
        // that reading on view, and its rows keep their explanations.
        WithBoxes([&] { Methods()->activated(6); }, QMessageBox::Ok, Answer({QStringLiteral("123456")}));
        QVERIFY(w_->Session().ChartReady());
        // Item 0 is the coin cast. Its dialog is rejected through the driver for other modal
        // windows, so no new reading replaces the number cast.
        WithBoxes([&] { Methods()->activated(0); }, QMessageBox::Ok,
                  [](QWidget* modal) {
                      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
                  });
        QVERIFY2(ClickLine(11, true).startsWith(QStringLiteral("6爻")), qPrintable(ClickLine(11, true)));
        QVERIFY(ClickLine(21, true).startsWith(QStringLiteral("1爻")));
        // Row 9 belongs to the number cast's extra lines, so it gives no explanation.
        QCOMPARE(ClickLine(9, true), QString());
    }

    void explainRefusesWithoutAChartAndFillsTheMemoAfterOne() {
        auto* explain = w_->findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
        // Without a chart, explaining is refused with one box.
        auto boxes = WithBoxes([&] { explain->click(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("请先起一个正确的卦"));
        QVERIFY(w_->ComposeAndShow());
        // The memo is cleared so the check sees only what the click writes. With Page1 on its
        // second tab, the text starts with 卦像解析 rather than the 爻像解析 written when the chart was
        // laid.
        Memo(*w_)->clear();
        w_->findChild<QTabWidget*>(QStringLiteral("Page1"))->setCurrentIndex(1);
        explain->click();
        QVERIFY(Memo(*w_)->toPlainText().startsWith(QStringLiteral("卦像解析：")));
    }

    void topicButtonsRefuseWithoutAChartAndJudgeAfterOne() {
        auto* wealth = w_->findChild<QToolButton*>(QStringLiteral("SbtoCaiYun"));
        auto* weather = w_->findChild<QToolButton*>(QStringLiteral("SbtoTianQi"));
        auto boxes = WithBoxes([&] { wealth->click(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("提示"));
        QCOMPARE(boxes[0].text, QStringLiteral("请先起一个正确的卦"));
        // A refusal leaves the memo untouched.
        QVERIFY(Memo(*w_)->toPlainText().isEmpty());
        QVERIFY(w_->ComposeAndShow());
        wealth->click();
        QVERIFY2(Memo(*w_)->toPlainText().startsWith(QStringLiteral("财运预测：")),
                 qPrintable(Memo(*w_)->toPlainText().left(60)));
        weather->click();
        QVERIFY(Memo(*w_)->toPlainText().startsWith(QStringLiteral("天气预测：")));
        // 新建 clears the chart: the buttons refuse again.
        w_->findChild<QPushButton*>(QStringLiteral("BtoNewGua"))->click();
        // After 新建 there is no chart, so the weather button brings up its single refusal box
        // again.
        boxes = WithBoxes([&] { weather->click(); });
        QCOMPARE(boxes.size(), 1);
    }

    void screenshotAfterAReading() {
        // A fixed size keeps the screenshots comparable. processEvents lets the layout settle
        // before the capture.
        w_->resize(1200, 720);
        QVERIFY(w_->ComposeAndShow());
        QCoreApplication::processEvents();
        QVERIFY(SaveScreenshot(*w_, QStringLiteral("screenshot-reading")));
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot, with init
// before and cleanup after each one.
QTEST_MAIN(MainWindowFlowTest)
#include "MainWindowFlowTest.moc"
