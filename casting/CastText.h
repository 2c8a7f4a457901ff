// Small text helpers shared by the casting rules.
#pragma once

#include <string_view>

namespace chenglan {

// The whole text as a decimal integer (an optional sign, then digits, surrounding blanks allowed),
// or `fallback` when it is not one or does not fit an int: the way an edit's number is read.
int IntOr(std::string_view text, int fallback);

}  // namespace chenglan
