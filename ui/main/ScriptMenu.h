// The choice of the script everything is shown in (选项 > 显示文字: 简体, 繁體 (台灣), 繁體 (香港)),
// applied at once through the application's ScriptDisplay.
#pragma once

#include <functional>

#include "script/Script.h"

class QMenu;

namespace chenglan::ui {

// Adds the submenu to `options`; `chosen` is told each script the user picks (to keep it).
void AddScriptMenu(QMenu& options, std::function<void(Script)> chosen);

}  // namespace chenglan::ui
