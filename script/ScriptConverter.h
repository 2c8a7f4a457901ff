// Converts the program's simplified text into the script chosen for display, with OpenCC's
// dictionaries (Debian's libopencc-data) read through its library and applied longest word first:
//
// - Content (readings, the classic, judgments, lessons, the cases' fields): OpenCC's
//   simplified-to-traditional words and characters, then Taiwan's or Hong Kong's character
//   variants (as its s2tw and s2hk; s2t would write 爲 where both write 為). Every character
//   becomes exactly one character, so positions in the text stay where they were.
// - Interface (the program's own words: menus, buttons, captions, messages): the same, and for
//   Taiwan also its regional words (as s2twp: 文件 -> 檔案), which may change a text's length.
//
// Both keep the hexagram and trigram names of TwoScriptNames and the words of KeptWords ahead of
// OpenCC's choice. Converting into simplified converts nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "script/Script.h"

namespace chenglan {

enum class TextUse { Content, Interface };

// The folder OpenCC's dictionaries are installed in.
std::string OpenCcDictionaryDir();

class ScriptConverter {
public:
    ScriptConverter();  // converts nothing

    // The conversion into `script` for `use`. When a dictionary cannot be read the converter
    // converts nothing and error() says which (UTF-8).
    static ScriptConverter Load(Script script, TextUse use, const std::string& dictionaryDir = OpenCcDictionaryDir());

    const std::string& error() const;
    bool ConvertsNothing() const;

    std::u16string Convert(std::u16string_view text) const;
    std::string ConvertUtf8(std::string_view utf8) const;
    // Converts in place; for TextUse::Content, whose conversion keeps the length (for Interface
    // the text is left as it is).
    void ConvertInPlace(char16_t* text, std::size_t length) const;

private:
    struct Tables;
    std::shared_ptr<const Tables> tables_;
};

}  // namespace chenglan
