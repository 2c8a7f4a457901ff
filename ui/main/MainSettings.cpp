/*
 * Reads and writes the main window's settings in an INI file through IniFile. Load starts from the
 * struct's defaults and takes each key that is present, clamping the two widths to at least 30.
 * Save loads the existing file first and overwrites only its own keys, so other sections stay.
 * Colours are stored as Windows 0x00BBGGRR integers and converted by the two helpers.
 */
#include "ui/main/MainSettings.h"

#include <algorithm>

#include "text/IniFile.h"
#include "ui/common/GbkQt.h"
#include "ui/common/PathBytes.h"

namespace chenglan::ui {
namespace {

constexpr char kWinPos[] = "winpos";
constexpr char kMingGao[] = "minggao";
constexpr char kFolders[] = "folders";
constexpr char kDisplay[] = "display";

}  // namespace

// Red is the low byte. For example, 12635344 is 0xC0CCD0, which gives red 0xD0, green 0xCC and
// blue 0xC0.
QColor ColorFromWindows(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// The reverse packing. Alpha is dropped, so an alpha set on `color` is not saved.
int WindowsFromColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

MainSettings MainSettings::Load(const QString& path) {
    MainSettings s;
    IniFile ini;
    ini.Load(PathBytes(path));
    s.geometry = QRect(ini.GetInt(kWinPos, "left", 10), ini.GetInt(kWinPos, "top", 10),
                       ini.GetInt(kWinPos, "width", 400), ini.GetInt(kWinPos, "height", 400));
    // Any one of the four keys counts as saved geometry; the missing ones keep the defaults from
    // GetInt.
    s.geometrySaved = ini.HasKey(kWinPos, "left") || ini.HasKey(kWinPos, "top") || ini.HasKey(kWinPos, "width") ||
                      ini.HasKey(kWinPos, "height");
    s.state = ini.GetInt(kWinPos, "state", 0);
    // A stored width under 30, such as 10, becomes 30, which is the splitter panes' minimum width.
    s.listWidth = std::max(30, ini.GetInt(kWinPos, "listwid", 180));
    s.listWidthSaved = ini.HasKey(kWinPos, "listwid");
    s.memoWidth = std::max(30, ini.GetInt(kWinPos, "meowid", 120));
    s.memoWidthSaved = ini.HasKey(kWinPos, "meowid");
    // Without the key the name stays at the struct's 宋体.
    if (ini.HasKey(kMingGao, "fname")) s.fontName = FromGbk(ini.GetString(kMingGao, "fname"));
    s.fontSize = ini.GetInt(kMingGao, "fsize", 12);
    s.background = ColorFromWindows(ini.GetInt(kMingGao, "bcolor", 12635344));
    s.paneFolder = FromGbk(ini.GetString(kFolders, "panes"));
    s.historyFolder = FromGbk(ini.GetString(kFolders, "history"));
    s.script = ScriptOfName(ini.GetString(kDisplay, "script"));
    return s;
}

bool MainSettings::Save(const QString& path, bool writeGeometry) const {
    IniFile ini;
    // Loading first keeps every section and key this method does not set.
    ini.Load(PathBytes(path));
    if (writeGeometry) {
        ini.SetInt(kWinPos, "left", geometry.left());
        ini.SetInt(kWinPos, "top", geometry.top());
        ini.SetInt(kWinPos, "width", geometry.width());
        ini.SetInt(kWinPos, "height", geometry.height());
    }
    ini.SetInt(kWinPos, "state", state);
    std::string font;
    QString error;
    // A font name GBK cannot hold leaves the file's earlier name in place.
    if (ToGbk(fontName, font, error)) ini.SetString(kMingGao, "fname", font);
    ini.SetInt(kMingGao, "fsize", fontSize);
    ini.SetInt(kMingGao, "bcolor", WindowsFromColor(background));
    ini.SetInt(kWinPos, "listwid", listWidth);
    ini.SetInt(kWinPos, "meowid", memoWidth);
    // A folder whose name GBK cannot hold is not kept.
    const auto setFolder = [&ini](const char* key, const QString& folder) {
        std::string bytes;
        QString ignored;
        // An empty folder is skipped too, so the one already in the file stays.
        if (!folder.isEmpty() && ToGbk(folder, bytes, ignored)) ini.SetString(kFolders, key, bytes);
    };
    setFolder("panes", paneFolder);
    setFolder("history", historyFolder);
    // Written only once the user has picked a script; until then the key stays absent and Load
    // leaves it to ScriptOfName.
    if (script) ini.SetString(kDisplay, "script", std::string(ScriptKey(*script)));
    return ini.Save(PathBytes(path));
}

}  // namespace chenglan::ui
