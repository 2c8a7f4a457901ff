// A command-line word read as a whole decimal number.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace chenglan::cli {

// True when all of `word` is one decimal number that fits `Int`; `value` then holds it, and is left
// as it was otherwise (a word like "3.5" or "0x1F" is no number, not the number before its end).
template <class Int>
bool ParseInt(std::string_view word, Int& value) {
    Int read{};
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), read);
    if (ec != std::errc() || end != word.data() + word.size()) return false;
    value = read;
    return true;
}

}  // namespace chenglan::cli
