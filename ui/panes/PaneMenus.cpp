/*
 * Builds the reading panes' pop-up menu from a table and carries out its commands: selection font,
 * import, save as and print, plus the settings that set the font and background of both panes.
 * Every dialog is opened through the PaneDialogsInUse table, which is built once from Qt's dialogs
 * and whose entries can be swapped, so each command can run without a user. Import checks that the
 * file looks like text; LoadPaneFile then clears the pane and fills it from RTF or from decoded
 * plain text, and marks the chart rows as unbreakable. Saving goes through QSaveFile, so a failed
 * write does not replace an existing file. The folder of the last file dialog is remembered on the
 * pane's window.
 */
#include "ui/panes/PaneMenus.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/RememberedFolder.h"
#include "ui/main/MainSettings.h"
#include "ui/panes/PanePrint.h"
#include "ui/panes/ReadingPane.h"
#include "ui/panes/RtfQt.h"

namespace chenglan::ui {
namespace {

// Qt's font dialog with a colour choice beside it, for the font of a selection.
bool ChooseSelectionFont(QWidget* parent, QFont& font, QColor& colour) {
    // The dialog lives on the stack, and every widget and layout created below is owned by it
    // through the layouts.
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("字体"));
    auto* column = new QVBoxLayout(&dialog);
    auto* fonts = new QFontDialog(font, &dialog);
    // NoButtons hides the font dialog's own OK and Cancel, since the button box below closes the
    // outer dialog. Qt::Widget embeds the font dialog as a child instead of a separate window,
    // which a native dialog could not do.
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    column->addWidget(fonts);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("颜色")));
    auto* swatch = new QPushButton;
    swatch->setFixedWidth(60);
    // The colour is edited in a copy, so Cancel leaves the caller's colour untouched.
    QColor chosen = colour;
    auto paint = [swatch, &chosen] { swatch->setStyleSheet(QStringLiteral("background: %1;").arg(chosen.name())); };
    paint();
    // The lambda captures the locals by reference; it can only fire while exec below runs inside
    // this function.
    QObject::connect(swatch, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(chosen, &dialog);
        // A cancelled colour dialog returns an invalid colour, and the earlier choice stays.
        if (c.isValid()) chosen = c;
        paint();
    });
    row->addWidget(swatch);
    row->addStretch(1);
    column->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    // On Cancel, font and colour keep the values they came in with.
    if (dialog.exec() != QDialog::Accepted) return false;
    font = fonts->currentFont();
    colour = chosen;
    return true;
}

PaneDialogs QtDialogs() {
    PaneDialogs d;
    // path goes in holding the folder to start from and comes out holding the chosen file, or
    // empty when the dialog is cancelled.
    d.openFile = [](QWidget* parent, QString& path) {
        path = QFileDialog::getOpenFileName(parent, QStringLiteral("导入八卦文件"), path,
                                            QStringLiteral("All.rtf (*.rtf);;All.txt (*.txt)"));
        return !path.isEmpty();
    };
    d.saveFile = [](QWidget* parent, QString& path, int& filter) {
        const QString rtf = QStringLiteral("Rtf格式 (*.rtf)");
        const QString txt = QStringLiteral("Txt格式 (*.txt)");
        QString selected = rtf;
        path = QFileDialog::getSaveFileName(parent, QStringLiteral("另存为"), path, rtf + QStringLiteral(";;") + txt,
                                            &selected);
        // Qt writes the chosen filter string into selected, so filter is 1 only for the text
        // filter and 0 for rich text, which is also preselected.
        filter = selected == txt ? 1 : 0;
        return !path.isEmpty();
    };
    d.selectionFont = ChooseSelectionFont;
    d.paneFont = [](QWidget* parent, QFont& font) {
        bool ok = false;
        // ok stays false when the dialog is cancelled, and font is then left as it was.
        const QFont chosen = QFontDialog::getFont(&ok, font, parent);
        if (ok) font = chosen;
        return ok;
    };
    d.colour = [](QWidget* parent, QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, parent);
        // QColorDialog returns an invalid colour on Cancel.
        if (!chosen.isValid()) return false;
        colour = chosen;
        return true;
    };
    d.printer = [](QWidget* parent, QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return d;
}

void Done(QWidget* parent) { Tell(parent, ProgramCaption(), QStringLiteral("设置完成")); }

// One entry of the pane menu: its caption, its item name on each pane, what it does, when it
// can act (always when null), and whether a separator follows it.
struct PaneMenuEntry {
    const char* caption;
    const char* sixLineName;
    const char* plumName;
    void (*run)(ReadingPane* pane);
    bool (*canAct)(const ReadingPane* pane);
    bool separatorAfter;
};

bool CanUndo(const ReadingPane* p) { return p->document()->isUndoAvailable(); }
bool HasSelection(const ReadingPane* p) { return p->textCursor().hasSelection(); }
// Cut and delete also need an editable pane, while copy only needs a selection.
bool CanEditSelection(const ReadingPane* p) { return !p->isReadOnly() && HasSelection(p); }
bool CanPaste(const ReadingPane* p) { return !p->isReadOnly() && p->canPaste(); }
// A document holding only its empty first block counts as empty, so 全选 is disabled on a blank
// pane.
bool HasText(const ReadingPane* p) { return !p->document()->isEmpty(); }

// The array order is the menu order. The separators after 撤销, 全选 and 设置选中文字 split it into four
// groups.
const PaneMenuEntry kPaneMenu[] = {
    {"撤销", "MenuItem5", "MenuItem2", [](ReadingPane* p) { p->undo(); }, CanUndo, true},
    {"复制", "MenuItem7", "MenuItem4", [](ReadingPane* p) { p->copy(); }, HasSelection, false},
    {"粘贴", "MenuItem8", "MenuItem13", [](ReadingPane* p) { p->paste(); }, CanPaste, false},
    {"剪切", "MenuItem9", "MenuItem14", [](ReadingPane* p) { p->cut(); }, CanEditSelection, false},
    {"删除", "MenuItem10", "MenuItem15", [](ReadingPane* p) { p->textCursor().removeSelectedText(); }, CanEditSelection,
     false},
    {"全选", "MenuItem11", "MenuItem16", [](ReadingPane* p) { p->selectAll(); }, HasText, true},
    {"设置选中文字", "RlySetFont", "MenuItem18", SetSelectionFont, HasSelection, true},
    {"导入八卦文件", "Rlyimport", "MenuItem20", ImportPaneFile, nullptr, false},
    {"另存为", "RlysaveAs", "MenuItem21", SavePaneAs, nullptr, false},
    {"打印卦例", "Rlyprint", "MenuItem22", PrintPane, nullptr, false},
};

// How much of a file is looked at to tell text from other files.
constexpr qint64 kTextProbeBytes = 64 * 1024;

// The folder the pane file dialogs last used, kept on the pane's window for the next dialog.
QString LastFolder(const ReadingPane* pane) { return RememberedFolder(*pane, kPaneFolder); }

// Only the folder is stored, not the file, so the next dialog opens in that folder.
void RememberFolder(ReadingPane* pane, const QString& path) {
    RememberFolder(*pane, kPaneFolder, QFileInfo(path).absolutePath());
}

}  // namespace

// A function-local static, built on the first call; it is returned by reference, so a replaced
// member takes effect for every later command.
PaneDialogs& PaneDialogsInUse() {
    static PaneDialogs dialogs = QtDialogs();
    return dialogs;
}

QMenu* InstallPaneMenu(ReadingPane* pane, bool sixLinePane) {
    // The menu is parented to the pane and is destroyed with it.
    auto* menu = new QMenu(pane);
    menu->setObjectName(sixLinePane ? QStringLiteral("PopRdtly") : QStringLiteral("PopRdtMh"));
    for (const PaneMenuEntry& entry : kPaneMenu) {
        // The captions are UTF-8 narrow literals, hence fromUtf8; the item names are ASCII, hence
        // QLatin1String.
        QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QLatin1String(sixLinePane ? entry.sixLineName : entry.plumName));
        // With the pane as the connection's context, the connection ends when the pane is
        // destroyed.
        QObject::connect(action, &QAction::triggered, pane, [pane, run = entry.run] { run(pane); });
        if (entry.canAct)
            QObject::connect(menu, &QMenu::aboutToShow, action,
                             [pane, action, canAct = entry.canAct] { action->setEnabled(canAct(pane)); });
        if (entry.separatorAfter) menu->addSeparator();
    }
    // CustomContextMenu makes Qt emit customContextMenuRequested in place of QTextEdit's built-in
    // menu.
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(pane, &QWidget::customContextMenuRequested, menu,
                     [pane, menu](const QPoint& at) { menu->popup(pane->viewport()->mapToGlobal(at)); });
    return menu;
}

void SetSelectionFont(ReadingPane* pane) {
    QTextCursor cursor = pane->textCursor();
    if (!cursor.hasSelection()) return;
    const QTextCharFormat current = cursor.charFormat();
    QFont font = current.font();
    // A point size of 0 or less means the selection has no size of its own and shows the pane's,
    // so the dialog starts at that size.
    if (current.fontPointSize() <= 0) font.setPointSize(pane->PaneFontSize());
    // With no foreground brush the text draws in the default colour, and the dialog starts at
    // black.
    QColor colour = current.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : current.foreground().color();
    if (!PaneDialogsInUse().selectionFont(pane, font, colour)) return;
    QTextCharFormat format;
    // Only the properties set here are merged, so other properties of the selected runs, such as
    // letter spacing, stay.
    format.setFontFamilies({font.family()});
    // A font sized in pixels reports a point size of -1, and then the selection keeps its size.
    if (font.pointSizeF() > 0) format.setFontPointSize(font.pointSizeF());
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    format.setForeground(colour);
    cursor.mergeCharFormat(format);
}

bool LoadPaneFile(ReadingPane* pane, const QString& path) {
    pane->ClearPane();  // also empties the hint of the six-line pane
    QTextCharFormat plain;
    // The current format is reset so that plain text inserted into the cleared pane takes the
    // pane's size, black and normal weight rather than whatever the cursor last held.
    plain.setFontPointSize(pane->PaneFontSize());
    plain.setForeground(Qt::black);
    plain.setFontWeight(QFont::Normal);
    pane->setCurrentCharFormat(plain);
    QFile file(path);
    // Any failure from here on leaves the pane empty, because it was cleared above.
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (LooksLikeRtf(view)) {
        if (!RtfToDocument(bytes, *pane->document())) {
            // Clearing again removes whatever a failed RTF parse may have put in.
            pane->ClearPane();
            return false;
        }
    } else {
        pane->insertPlainText(TextOfFileBytes(bytes));
    }
    pane->KeepChartRowsWhole();
    pane->moveCursor(QTextCursor::Start);
    // ClearPane marked the pane unmodified; a loaded file counts as an edit, so IsEdited reports
    // true.
    pane->document()->setModified(true);
    return true;
}

void ImportPaneFile(ReadingPane* pane) {
    // path starts as the remembered folder, empty on the first use.
    QString path = LastFolder(pane);
    if (!PaneDialogsInUse().openFile(pane, path)) return;
    RememberFolder(pane, path);
    // A picture, an archive or a program is refused before the pane is touched.
    QFile file(path);
    // If the file cannot be opened here, the check is skipped and LoadPaneFile reports the
    // failure. Only the first 64 KiB are read.
    if (file.open(QIODevice::ReadOnly) && !LooksLikeText(file.read(kTextProbeBytes))) {
        Tell(pane, NoticeCaption(),
             QStringLiteral("%1 不是RTF文件或文本文件，没有导入。").arg(QFileInfo(path).fileName()),
             QMessageBox::Warning);
        return;
    }
    // The probe handle is closed before LoadPaneFile opens the file again.
    file.close();
    if (!LoadPaneFile(pane, path))
        Tell(pane, QStringLiteral("重试一次"), QStringLiteral("导入文件出错,请重试一次"), QMessageBox::Warning);
}

bool WritePaneFile(const ReadingPane* pane, const QString& path, bool richText, QString& reason) {
    // QSaveFile writes to a temporary file and only replaces path when commit succeeds.
    QSaveFile file(path);
    const auto failed = [&] {
        reason = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    const QByteArray bytes = richText ? DocumentToRtf(*pane->document()) : DocumentToGbkText(*pane->document());
    // A short write counts as failure, with the file's error text as the reason.
    if (file.write(bytes) != bytes.size()) return failed();
    // failed() itself returns false, so a commit that fails still yields false and also fills in
    // reason.
    return file.commit() || failed();
}

void SavePaneAs(ReadingPane* pane) {
    QString path = LastFolder(pane);
    int filter = 0;
    if (!PaneDialogsInUse().saveFile(pane, path, filter)) return;
    RememberFolder(pane, path);
    // Example: with filter 1, "case" becomes "case.txt", while "case.TXT" is kept as it is because
    // the check ignores case.
    const QString extension = filter == 1 ? QStringLiteral(".txt") : QStringLiteral(".rtf");
    // A name that already carries the extension keeps it once.
    if (!path.endsWith(extension, Qt::CaseInsensitive)) path += extension;
    // Rich text is written for every filter other than 1.
    if (QString reason; !WritePaneFile(pane, path, filter != 1, reason)) {
        Tell(pane, ErrorCaption(), QStringLiteral("无法保存文件 %1").arg(path) + QStringLiteral("：") + reason,
             QMessageBox::Critical);
        return;
    }
    Tell(pane, ProgramCaption(), QStringLiteral("已保存！"));
}

void PrintPane(ReadingPane* pane) {
    if (!AskYesNo(pane, QStringLiteral("打印"), QStringLiteral("准备开始打印吗?"), QMessageBox::Question)) return;
    QPrinter printer;
    if (!PaneDialogsInUse().printer(pane, printer)) return;
    printer.setDocName(QString());
    // A printer that is not valid is reported as an error without painting.
    bool failed = !printer.isValid();
    if (!failed) {
        // The chart's rows, which never wrap, are fitted to the page.
        failed = !PrintFitted(*pane->document(), printer) || printer.printerState() == QPrinter::Error ||
                 printer.printerState() == QPrinter::Aborted;
    }
    if (failed)
        Tell(pane, QStringLiteral("打印错误"), QStringLiteral("打印错误，请检查打印设备！"), QMessageBox::Critical);
}

void ApplyDefaultPaneLook(QWidget* parent, ReadingPane* sixLine, ReadingPane* plum) {
    // A default-constructed MainSettings supplies the default font name, size and background.
    const MainSettings defaults;
    for (ReadingPane* pane : {sixLine, plum}) {
        pane->SetPaneFont(defaults.fontName, defaults.fontSize);
        pane->SetBackground(defaults.background);
    }
    Done(parent);
}

void ChoosePaneFont(QWidget* parent, ReadingPane* sixLine, ReadingPane* plum) {
    // The dialog starts at the resolved family, because the name the pane stores may not be
    // installed.
    QFont font(ResolvePaneFontFamily(sixLine->PaneFontFamily()));
    font.setPointSize(sixLine->PaneFontSize());
    if (!PaneDialogsInUse().paneFont(parent, font)) return;
    // Example: with 宋体 stored and resolved to Noto Sans Mono CJK SC, keeping that family in the
    // dialog stores 宋体 again, so it is resolved anew later. Any other family is stored as picked.
    const QString family =
        font.family() == ResolvePaneFontFamily(sixLine->PaneFontFamily()) ? sixLine->PaneFontFamily() : font.family();
    // A font sized in pixels has no point size, and the current size is then kept.
    const int size = font.pointSize() > 0 ? font.pointSize() : sixLine->PaneFontSize();
    for (ReadingPane* pane : {sixLine, plum}) pane->SetPaneFont(family, size);
    Done(parent);
}

void ChoosePaneBackground(QWidget* parent, ReadingPane* sixLine, ReadingPane* plum) {
    // The dialog starts at the six-line pane's background, and both panes take the chosen colour.
    QColor colour = sixLine->Background();
    if (!PaneDialogsInUse().colour(parent, colour)) return;
    for (ReadingPane* pane : {sixLine, plum}) pane->SetBackground(colour);
    Done(parent);
}

}  // namespace chenglan::ui
