// The main window's settings file dat/mvinit.ini: window geometry and state, the widths of the
// record list and the memo (section "winpos"), and the reading panes' font and background
// (section "minggao"), the folders the file dialogs last used (section "folders") and the script
// the program is shown in (section "display"). Missing keys or a missing file give the defaults.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

#include "script/Script.h"

#include "ui/common/MainSettingsPath.h"

namespace chenglan::ui {

struct MainSettings {
    QRect geometry{10, 10, 400, 400};  // left, top, width, height
    bool geometrySaved = false;        // the file holds the geometry (else: first start)
    int state = 0;                     // 0 normal, 1 minimised, 2 maximised
    int listWidth = 180;               // at least 30
    bool listWidthSaved = false;
    int memoWidth = 120;  // at least 30
    bool memoWidthSaved = false;
    QString fontName = QStringLiteral("宋体");
    int fontSize = 12;
    QColor background = QColor(0xD0, 0xCC, 0xC0);  // Windows colour value 12635344 (0x00C0CCD0)
    QString paneFolder;                            // the panes' 导入八卦文件 and 另存为 (empty: none yet)
    QString historyFolder;                         // 导入历史记录 and 导出历史记录
    std::optional<Script> script;                  // none: not chosen yet, the locale's is shown

    static MainSettings Load(const QString& path);
    // Writes every key; geometry only when `writeGeometry` (the window was in its normal state).
    // Keeps the file's other sections (the class list). Returns false when it cannot write.
    bool Save(const QString& path, bool writeGeometry) const;
};

// Windows colour value 0x00BBGGRR <-> QColor.
QColor ColorFromWindows(int value);
int WindowsFromColor(const QColor& color);

}  // namespace chenglan::ui
