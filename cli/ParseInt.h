// A command-line word read as a whole decimal number.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace chenglan::cli {

// True when all of `word` is one decimal number that fits `Int`; `value` then holds it.
template <class Int>
bool ParseInt(std::string_view word, Int& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace chenglan::cli
