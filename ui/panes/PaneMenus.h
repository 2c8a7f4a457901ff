// The reading panes' pop-up menus (撤销 复制 粘贴 剪切 删除 全选 | 设置选中文字 | 导入八卦文件 另存为
// 打印卦例) and the 命稿设置 entries that set the font and background of both panes.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class QMenu;
class QPrinter;
class QWidget;

namespace chenglan::ui {

class ReadingPane;

// The file, font, colour and print dialogs the pane commands open. Each returns false when the
// user cancels. Tests replace them.
struct PaneDialogs {
    // Open dialog, starting in the folder `path` holds (the one last used; empty at first): the
    // chosen path.
    std::function<bool(QWidget*, QString& path)> openFile;
    // Save dialog, starting in the folder `path` holds as the open dialog does: the name as
    // entered and the filter chosen (0 rich text, 1 plain text).
    std::function<bool(QWidget*, QString& path, int& filter)> saveFile;
    // Font of a selection: preset with and returning the font and its colour.
    std::function<bool(QWidget*, QFont& font, QColor& colour)> selectionFont;
    // Font of both panes (name and size are used).
    std::function<bool(QWidget*, QFont& font)> paneFont;
    std::function<bool(QWidget*, QColor& colour)> colour;
    // Print dialog: sets up the printer.
    std::function<bool(QWidget*, QPrinter& printer)> printer;
};

// The dialogs in use (Qt's own unless replaced).
PaneDialogs& PaneDialogsInUse();

// Gives the pane its pop-up menu: `PopRdtly` for the six-line pane, `PopRdtMh` for the plum pane
// (the item names follow the menu). Entries that need something to act on (undo, a selection,
// text, the clipboard) are enabled only when it is there.
QMenu* InstallPaneMenu(ReadingPane* pane, bool sixLinePane);

// The commands of the menu, on one pane.
void SetSelectionFont(ReadingPane* pane);
void ImportPaneFile(ReadingPane* pane);
void SavePaneAs(ReadingPane* pane);
void PrintPane(ReadingPane* pane);

// Loads a file into the pane (rich text when the file is RTF, else plain text); the pane is
// cleared first and left empty on failure.
bool LoadPaneFile(ReadingPane* pane, const QString& path);
// Writes the pane to `path` as RTF or as plain GBK text; the pane keeps its formatting. False
// with the system's reason in `reason` when the file cannot be written.
bool WritePaneFile(const ReadingPane* pane, const QString& path, bool richText, QString& reason);

// 命稿设置: 默认, 字体设置, 背景色设置 on both panes; each ends with "设置完成".
void ApplyDefaultPaneLook(QWidget* parent, ReadingPane* sixLine, ReadingPane* plum);
void ChoosePaneFont(QWidget* parent, ReadingPane* sixLine, ReadingPane* plum);
void ChoosePaneBackground(QWidget* parent, ReadingPane* sixLine, ReadingPane* plum);

}  // namespace chenglan::ui
