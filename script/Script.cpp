/*
 * Maps locale strings, the locale environment variables and user-given names to a Script, and a
 * Script back to its settings word.
 */
#include "script/Script.h"

#include <cstdlib>
#include <string>

namespace chenglan {

Script ScriptOfLocale(std::string_view locale) {
    // "zh_TW.UTF-8" and "zh_HK@x" are cut to "zh_TW" and "zh_HK".
    const std::size_t end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    if (locale == "zh_TW") return Script::Taiwan;
    if (locale == "zh_HK" || locale == "zh_MO") return Script::HongKong;
    return Script::Simplified;
}

Script ScriptOfEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even a non-Chinese one: LC_ALL=C
        // with LANG=zh_TW gives Simplified.
        if (value && *value) return ScriptOfLocale(value);
    }
    return Script::Simplified;
}

std::optional<Script> ScriptOfName(std::string_view name) {
    if (name == "simplified" || name == "zh_CN") return Script::Simplified;
    // ScriptKey writes "tw" and "hk", which this reads back.
    if (name == "traditional" || name == "tw" || name == "zh_TW") return Script::Taiwan;
    if (name == "hk" || name == "zh_HK") return Script::HongKong;
    return std::nullopt;
}

std::string_view ScriptKey(Script script) {
    switch (script) {
        case Script::Simplified: return "simplified";
        case Script::Taiwan: return "tw";
        case Script::HongKong: return "hk";
    }
    // This is reached only for a value that is none of the enumerators.
    return "simplified";
}

}  // namespace chenglan
