// The folder a file dialog last used, kept on the window the dialog belongs to so that the next
// dialog starts there; the main window keeps these folders in its settings file across runs.
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

namespace chenglan::ui {

// The folders kept: the reading panes' 导入八卦文件 and 另存为, the history commands of the File menu.
inline constexpr char kPaneFolder[] = "chenglanPaneFolder";
inline constexpr char kHistoryFolder[] = "chenglanHistoryFolder";

// The folder `which` last used in `window` (empty at first).
inline QString RememberedFolder(const QWidget& window, const char* which) {
    return window.window()->property(which).toString();
}
inline void RememberFolder(QWidget& window, const char* which, const QString& folder) {
    window.window()->setProperty(which, folder);
}

}  // namespace chenglan::ui
