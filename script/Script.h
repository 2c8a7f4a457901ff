// The script the program shows its Chinese in: simplified characters, or traditional ones in the
// forms of Taiwan or of Hong Kong. The core composes every text in simplified GBK; the windows and
// the command line convert what they show (see ScriptConverter).
#pragma once

#include <optional>
#include <string_view>

namespace chenglan {

enum class Script { Simplified, Taiwan, HongKong };

// The script a locale name asks for: zh_TW -> Taiwan; zh_HK and zh_MO -> Hong Kong; anything
// else (zh_CN, en_US.UTF-8, C, empty) -> Simplified. Encoding and modifier suffixes are ignored.
Script ScriptOfLocale(std::string_view locale);

// The script of the environment's locale, as the C library reads it: LC_ALL, then LC_MESSAGES,
// then LANG (the first that is set and not empty).
Script ScriptOfEnvironment();

// The script a word names: "simplified", "traditional" (Taiwan's forms), "tw", "hk" (also
// "zh_CN", "zh_TW", "zh_HK"); none for any other word.
std::optional<Script> ScriptOfName(std::string_view name);

// The word a script is kept under in settings files: "simplified", "tw", "hk".
std::string_view ScriptKey(Script script);

}  // namespace chenglan
