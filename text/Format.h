// printf-style formatting into a std::string, for the texts built from fixed formats.
#pragma once

#include <string>

namespace chenglan {

// The formatted text, however long it is.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace chenglan
