// The reading panes' pop-up menus and the 命稿设置 entries.
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include "FileContents.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "ui/main/MainSettings.h"
#include "ui/panes/PaneMenus.h"
#include "ui/panes/ReadingPane.h"

using namespace chenglan::ui;

namespace {

// A pane holding two lines, the hexagram name red, larger and bold.
void FillPane(ReadingPane& pane) {
    // The second line holds braces and a backslash, characters RTF treats specially, so saving and
    // loading have to carry them through.
    pane.ClearPane();
    pane.setPlainText(QStringLiteral("起卦时间：山水蒙\n{x}\\ end"));
    QTextCursor c(pane.document());
    // Positions 5 to 8 select 山水蒙: 起卦时间 takes 0 to 3 and the colon takes 4.
    c.setPosition(5);
    c.setPosition(8, QTextCursor::KeepAnchor);
    QTextCharFormat name;
    name.setForeground(QColor(255, 0, 0));
    name.setFontPointSize(pane.PaneFontSize() + 2);
    name.setFontWeight(QFont::Bold);
    c.mergeCharFormat(name);
    // The cursor goes back to the start so nothing is selected, and the document is marked
    // unmodified, so the filled pane starts out as not edited.
    pane.moveCursor(QTextCursor::Start);
    pane.document()->setModified(false);
}

// The import's file dialog answers with `path`.
void ImportPicks(const QString& path) {
    // Replaces the open-file dialog with one that at once answers `path`; cleanup puts back the
    // real dialogs.
    PaneDialogsInUse().openFile = [path](QWidget*, QString& chosen) {
        chosen = path;
        return true;
    };
}

QTextCharFormat FormatAt(ReadingPane& pane, int position) {
    QTextCursor c(pane.document());
    c.setPosition(position + 1);  // the format of the character before the cursor
    return c.charFormat();
}

}  // namespace

// Fake dialogs are put into the shared PaneDialogsInUse hooks. init saves them and cleanup
// restores them, so one test's fakes never reach the next.
class PaneMenusTest : public QObject {
    Q_OBJECT

    PaneDialogs saved_;

private slots:
    void init() { saved_ = PaneDialogsInUse(); }
    void cleanup() { PaneDialogsInUse() = saved_; }

    // InstallPaneMenu with true builds the six-line pane's menu, named PopRdtly; with false it
    // builds the plum pane's menu, PopRdtMh.
    void menusHoldTheTwelveEntries() {
        ReadingPane sixLine, plum;
        QMenu* a = InstallPaneMenu(&sixLine, true);
        QMenu* b = InstallPaneMenu(&plum, false);
        QCOMPARE(a->objectName(), QStringLiteral("PopRdtly"));
        QCOMPARE(b->objectName(), QStringLiteral("PopRdtMh"));
        QStringList captions;
        // Separators are written as "|", so one string checks both the order of the entries and
        // where they are grouped.
        for (QAction* action : a->actions()) captions << (action->isSeparator() ? QStringLiteral("|") : action->text());
        QCOMPARE(captions.join(QLatin1Char(' ')),
                 QStringLiteral("撤销 | 复制 粘贴 剪切 删除 全选 | 设置选中文字 | 导入八卦文件 另存为 打印卦例"));
        QVERIFY(a->findChild<QAction*>(QStringLiteral("Rlyprint")));
        QVERIFY(b->findChild<QAction*>(QStringLiteral("MenuItem22")));
        QCOMPARE(b->findChild<QAction*>(QStringLiteral("MenuItem18"))->text(), QStringLiteral("设置选中文字"));

        FillPane(sixLine);
        a->findChild<QAction*>(QStringLiteral("MenuItem11"))->trigger();  // 全选
        QVERIFY(sixLine.textCursor().hasSelection());
        a->findChild<QAction*>(QStringLiteral("MenuItem10"))->trigger();  // 删除
        QVERIFY(sixLine.toPlainText().isEmpty());
        a->findChild<QAction*>(QStringLiteral("MenuItem5"))->trigger();  // 撤销
        QVERIFY(sixLine.toPlainText().startsWith(QStringLiteral("起卦时间")));

        // The pane is shown so the popup has a place on screen for the screenshot; hiding the menu
        // afterwards leaves no popup open.
        sixLine.resize(500, 300);
        sixLine.show();
        a->popup(sixLine.mapToGlobal(QPoint(20, 20)));
        QCoreApplication::processEvents();
        QVERIFY(SaveScreenshot(*a, QStringLiteral("screenshot-pane-menu")));
        a->hide();
    }

    void selectionFont() {
        ReadingPane pane;
        FillPane(pane);
        int calls = 0;
        // The fake font dialog counts its calls and answers a 20-point italic font in blue.
        PaneDialogsInUse().selectionFont = [&](QWidget*, QFont& font, QColor& colour) {
            ++calls;
            font.setPointSize(20);
            font.setItalic(true);
            colour = QColor(0, 0, 255);
            return true;
        };
        const QString before = pane.toHtml();
        SetSelectionFont(&pane);  // nothing selected: nothing happens
        QCOMPARE(calls, 0);
        QCOMPARE(pane.toHtml(), before);

        // Selects 起卦, the first two characters, so only positions 0 and 1 are changed.
        QTextCursor c(pane.document());
        c.setPosition(0);
        c.setPosition(2, QTextCursor::KeepAnchor);
        pane.setTextCursor(c);
        SetSelectionFont(&pane);
        QCOMPARE(calls, 1);
        QCOMPARE(FormatAt(pane, 0).foreground().color(), QColor(0, 0, 255));
        QCOMPARE(FormatAt(pane, 1).fontPointSize(), 20.0);
        QVERIFY(FormatAt(pane, 1).fontItalic());
        // Position 2 lies just outside the selection and keeps its old style.
        QVERIFY(!FormatAt(pane, 2).fontItalic());
        QVERIFY(pane.IsEdited());
    }

    void selectionFontDialogScreenshot() {
        ReadingPane pane;
        FillPane(pane);
        pane.selectAll();
        bool seen = false;
        // The font dialog is not a message box, so it reaches the driver for other modal windows,
        // which runs on every timer tick. `seen` makes it act only once. The reject is queued so
        // it runs from the dialog's own event loop, after this call returns.
        WithBoxes([&] { SetSelectionFont(&pane); }, QMessageBox::NoButton,
                  [&](QWidget* modal) {
                      if (seen) return;
                      seen = true;
                      modal->resize(modal->sizeHint());
                      QVERIFY(SaveScreenshot(*modal, QStringLiteral("screenshot-selection-font")));
                      QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
                  });
        QVERIFY(seen);
        QCOMPARE(FormatAt(pane, 5).foreground().color(), QColor(255, 0, 0));  // cancelled: unchanged
    }

    void saveAsTextKeepsThePaneFormatting() {
        QTemporaryDir dir;
        ReadingPane pane;
        FillPane(pane);
        QString target = dir.filePath(QStringLiteral("reading"));
        // Filter 1 saves plain text with a .txt extension added; filter 0, used below, saves rich
        // text as .rtf.
        int filter = 1;
        PaneDialogsInUse().saveFile = [&](QWidget*, QString& path, int& f) {
            path = target;
            f = filter;
            return true;
        };
        QList<SeenBox> boxes = WithBoxes([&] { SavePaneAs(&pane); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("已保存！"));
        QFile txt(target + QStringLiteral(".txt"));
        QVERIFY(txt.open(QIODevice::ReadOnly));
        // The expected bytes use a CRLF line end and keep the braces and backslash as they are,
        // with no RTF escaping.
        QCOMPARE(txt.readAll(),
                 QByteArray("\xC6\xF0\xD8\xD4\xCA\xB1\xBC\xE4\xA3\xBA\xC9\xBD\xCB\xAE\xC3\xC9\r\n{x}\\ end"));
        // The pane still shows the styled reading and stays editable as rich text.
        QCOMPARE(FormatAt(pane, 5).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(FormatAt(pane, 5).fontWeight(), int(QFont::Bold));
        // Typing at the end must not reset the formatting of earlier text, which shows the pane is
        // still rich text after a plain-text save.
        QTextCursor end(pane.document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("新"));
        QCOMPARE(FormatAt(pane, 5).foreground().color(), QColor(255, 0, 0));

        // Rich text: a name that already ends in .rtf keeps one extension.
        target = dir.filePath(QStringLiteral("reading.rtf"));
        filter = 0;
        boxes = WithBoxes([&] { SavePaneAs(&pane); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY(QFile::exists(target));
        QVERIFY(!QFile::exists(target + QStringLiteral(".rtf")));

        ReadingPane reopened;
        QVERIFY(LoadPaneFile(&reopened, target));
        QCOMPARE(reopened.toPlainText(), pane.toPlainText());
        // Position 6 is 水, inside the red bold run from 5 to 7; position 0 lies outside it.
        QCOMPARE(FormatAt(reopened, 6).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(FormatAt(reopened, 6).fontWeight(), int(QFont::Bold));
        QCOMPARE(FormatAt(reopened, 6).fontPointSize(), FormatAt(pane, 6).fontPointSize());
        QVERIFY(FormatAt(reopened, 0).foreground().color() != QColor(255, 0, 0));

        // A folder that cannot be written is reported, not announced as saved, with the system's reason.
        target = dir.filePath(QStringLiteral("missing/folder/reading"));
        boxes = WithBoxes([&] { SavePaneAs(&pane); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("错误"));
        // The refusal names the file with .rtf added and then gives the system's reason, so the
        // text must be longer than the prefix.
        const QString refusal = QStringLiteral("无法保存文件 %1.rtf：").arg(target);
        QVERIFY2(boxes[0].text.startsWith(refusal) && boxes[0].text.size() > refusal.size(), qPrintable(boxes[0].text));
    }

    void failedImportLeavesThePaneEmpty_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");
        // Both rows fail differently, one with unfinished RTF and one with no file at all, but end
        // in the same box and the same empty pane.
        QTest::newRow("unclosed rich text") << QByteArray("{\\rtf1\\ansi {\\b broken") << true;
        QTest::newRow("missing file") << QByteArray() << false;
    }
    void failedImportLeavesThePaneEmpty() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.rtf"));
        if (exists) QVERIFY(WriteFile(path, contents));
        ReadingPane pane;
        FillPane(pane);
        // The tooltip is set so the test can check that a failed import also clears the line
        // explanation.
        pane.setToolTip(QStringLiteral("6爻戌土"));
        ImportPicks(path);
        const QList<SeenBox> boxes = WithBoxes([&] { ImportPaneFile(&pane); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("重试一次"));
        QCOMPARE(boxes[0].text, QStringLiteral("导入文件出错,请重试一次"));
        QVERIFY(pane.toPlainText().isEmpty());
        QVERIFY(pane.toolTip().isEmpty());
    }

    void popUpEntriesAreEnabledOnlyWhenTheyCanAct() {
        ReadingPane pane;
        QMenu* menu = InstallPaneMenu(&pane, true);
        const auto enabled = [&](const char* name) {
            // Entries are enabled again each time the menu is about to show, so the signal is
            // emitted by hand before each check.
            emit menu->aboutToShow();
            return menu->findChild<QAction*>(QLatin1String(name))->isEnabled();
        };
        for (const char* name : {"MenuItem5", "MenuItem7", "MenuItem9", "MenuItem10", "MenuItem11", "RlySetFont"})
            QVERIFY2(!enabled(name), name);  // empty pane: nothing to undo, copy, cut, delete or select
        // Import, save and print stay enabled even on an empty pane.
        for (const char* name : {"Rlyimport", "RlysaveAs", "Rlyprint"}) QVERIFY2(enabled(name), name);
        FillPane(pane);
        QVERIFY(enabled("MenuItem11"));
        // Text but no selection: select-all is on, copy is off.
        QVERIFY(!enabled("MenuItem7"));
        pane.selectAll();
        for (const char* name : {"MenuItem7", "MenuItem9", "MenuItem10", "RlySetFont"}) QVERIFY2(enabled(name), name);
        // Inserting text makes an undo step, which turns on 撤销.
        pane.textCursor().insertText(QStringLiteral("改"));
        QVERIFY(enabled("MenuItem5"));
        // In a read-only pane copying still works, but cutting and deleting do not.
        pane.setReadOnly(true);
        pane.selectAll();
        QVERIFY(enabled("MenuItem7"));
        QVERIFY(!enabled("MenuItem9"));
        QVERIFY(!enabled("MenuItem10"));
    }

    // A picture named .rtf is refused with a warning; the pane keeps its reading.
    void binaryFileIsNotImported() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.rtf"));
        // The length is given explicitly because the data holds zero bytes, which would end a
        // plain C string early.
        QVERIFY(WriteFile(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20)));
        ReadingPane pane;
        FillPane(pane);
        const QString before = pane.toPlainText();
        ImportPicks(path);
        const QList<SeenBox> boxes = WithBoxes([&] { ImportPaneFile(&pane); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("注意"));
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("picture.rtf 不是RTF文件或文本文件")));
        QCOMPARE(pane.toPlainText(), before);
        // The refused file leaves both the text and the not-edited state unchanged.
        QVERIFY(!pane.IsEdited());
    }

    void fileDialogsStartInTheFolderLastUsed() {
        QTemporaryDir first, second;
        QWidget window;
        ReadingPane pane(&window);
        FillPane(pane);
        QStringList startedIn;
        QString chosen;
        // Both fakes record the folder their dialog was started in before answering, so the test
        // sees the folder each dialog was offered.
        PaneDialogsInUse().saveFile = [&](QWidget*, QString& path, int& filter) {
            startedIn << path;
            path = chosen;
            filter = 0;
            return true;
        };
        PaneDialogsInUse().openFile = [&](QWidget*, QString& path) {
            startedIn << path;
            path = chosen;
            return true;
        };
        chosen = first.filePath(QStringLiteral("a"));
        WithBoxes([&] { SavePaneAs(&pane); });
        chosen = first.filePath(QStringLiteral("a.rtf"));
        WithBoxes([&] { ImportPaneFile(&pane); });
        chosen = second.filePath(QStringLiteral("b"));
        WithBoxes([&] { SavePaneAs(&pane); });
        WithBoxes([&] { SavePaneAs(&pane); });
        // The first save has no folder yet. The import then starts where that save went, the next
        // save still starts there, and the last save starts in the folder of the save before it.
        // Saving and importing share one remembered folder.
        QCOMPARE(startedIn, QStringList({QString(), first.path(), first.path(), second.path()}));
    }

    void importsPlainText() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("note.txt"));
        // The file uses GBK with a CRLF line end; the import decodes it and the pane shows a plain
        // newline.
        QVERIFY(WriteFile(path, "\xC7\xAC\xCE\xAA\xCC\xEC\r\nline 2"));  // 乾为天 in GBK
        ReadingPane pane;
        ImportPicks(path);
        QVERIFY(WithBoxes([&] { ImportPaneFile(&pane); }).isEmpty());
        QCOMPARE(pane.toPlainText(), QStringLiteral("乾为天\nline 2"));
        // Imported text counts as an edit, unlike a freshly laid reading.
        QVERIFY(pane.IsEdited());
    }

    void paneSettingsApplyToBothPanes() {
        ReadingPane sixLine, plum;
        QWidget owner;
        // The plum pane is given a different font and colour first, so the reset is seen to reach
        // both panes.
        plum.SetPaneFont(QStringLiteral("DejaVu Sans"), 20);
        plum.SetBackground(QColor(1, 2, 3));
        QList<SeenBox> boxes = WithBoxes([&] { ApplyDefaultPaneLook(&owner, &sixLine, &plum); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("设置完成"));
        for (ReadingPane* pane : {&sixLine, &plum}) {
            QCOMPARE(pane->PaneFontFamily(), QStringLiteral("宋体"));
            QCOMPARE(pane->PaneFontSize(), 12);
            QCOMPARE(WindowsFromColor(pane->Background()), 12635344);
        }

        // The fake returns a bold 16-point font; only the size reaches the panes, so the family
        // stays 宋体.
        PaneDialogsInUse().paneFont = [](QWidget*, QFont& font) {
            font.setPointSize(16);
            font.setBold(true);  // style is not taken
            return true;
        };
        boxes = WithBoxes([&] { ChoosePaneFont(&owner, &sixLine, &plum); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(sixLine.PaneFontSize(), 16);
        QCOMPARE(plum.PaneFontSize(), 16);
        QCOMPARE(plum.PaneFontFamily(), QStringLiteral("宋体"));

        QColor preset;
        // Records the colour the dialog was offered, then answers a new colour for both panes.
        PaneDialogsInUse().colour = [&preset](QWidget*, QColor& colour) {
            preset = colour;
            colour = QColor(250, 240, 200);
            return true;
        };
        boxes = WithBoxes([&] { ChoosePaneBackground(&owner, &sixLine, &plum); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(WindowsFromColor(preset), 12635344);  // preset with the six-line pane's colour
        QCOMPARE(plum.Background(), QColor(250, 240, 200));
        QCOMPARE(sixLine.Background(), QColor(250, 240, 200));

        // A cancelled colour dialog changes nothing and brings up no box.
        PaneDialogsInUse().colour = [](QWidget*, QColor&) { return false; };
        QVERIFY(WithBoxes([&] { ChoosePaneBackground(&owner, &sixLine, &plum); }).isEmpty());  // cancelled
    }

    void printing() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("pane.pdf"));
        ReadingPane pane;
        FillPane(pane);
        int dialogs = 0;
        // The fake printer dialog sends the print to a PDF file instead of a device.
        PaneDialogsInUse().printer = [&](QWidget*, QPrinter& printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        // Answering No to the question ends printing before the printer dialog is shown, so the
        // dialog count stays at 0.
        QList<SeenBox> boxes = WithBoxes([&] { PrintPane(&pane); }, QMessageBox::No);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("打印"));
        QCOMPARE(boxes[0].text, QStringLiteral("准备开始打印吗?"));
        QCOMPARE(dialogs, 0);
        boxes = WithBoxes([&] { PrintPane(&pane); }, QMessageBox::Yes);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(dialogs, 1);
        QFile out(pdf);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The file starts with the PDF signature, so a document was really written.
        QVERIFY(out.read(4) == "%PDF");

        // The PDF path lies in folders that do not exist, so printing fails and a second box
        // reports the error after the question.
        PaneDialogsInUse().printer = [&](QWidget*, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
            return true;
        };
        boxes = WithBoxes([&] { PrintPane(&pane); }, QMessageBox::Yes);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].caption, QStringLiteral("打印错误"));
        QCOMPARE(boxes[1].text, QStringLiteral("打印错误，请检查打印设备！"));
    }
};

QTEST_MAIN(PaneMenusTest)
#include "PaneMenusTest.moc"
