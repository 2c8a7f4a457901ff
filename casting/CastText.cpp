/*
 * Reads an edit's number with std::from_chars after trimming spaces. A leading plus is dropped
 * because from_chars rejects it, and "+-" is refused. Overflow or trailing text gives the
 * fallback, so " +12 " is 12 and "12a" is the fallback.
 */
#include "casting/CastText.h"

#include <charconv>

namespace chenglan {

int IntOr(std::string_view text, int fallback) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return fallback;
    }
    if (text.empty()) return fallback;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

}  // namespace chenglan
