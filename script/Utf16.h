// UTF-8 <-> UTF-16 for the script conversion (which works on UTF-16, as the windows hold text).
#pragma once

#include <string>
#include <string_view>

namespace chenglan {

// Malformed UTF-8 becomes U+FFFD; characters beyond the BMP become surrogate pairs.
std::u16string Utf16FromUtf8(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

}  // namespace chenglan
