// Number, character and random casting: one digit-sum rule turns two sums into a hexagram.
#pragma once

#include <string>
#include <string_view>

#include "casting/Cast.h"

namespace chenglan {

inline constexpr int kMinNumberDigits = 2;
inline constexpr int kMaxNumberDigits = 40;
inline constexpr int kMinCastChars = 2;
inline constexpr int kMaxCastChars = 20;

// A cast made from a number or from characters, with the details the chart keeps of it.
struct NumberCast {
    Cast cast;
    std::string methodText;  // the digits or the characters (GBK)
    int upperCount = 0;      // U: sum that gave the upper trigram
    int lowerCount = 0;      // L: sum that gave the lower trigram
    int totalCount = 0;      // U + L: gave the moving line
};

// The cast of two sums: upper trigram from U, lower from L (n mod 8, 0 meaning 8), moving line
// (U + L) mod 6, 0 meaning 6, counted from the bottom.
NumberCast CastOfSums(int upperCount, int lowerCount);

// Digit-sum rule: the first n/2 digits sum into U, the rest into L. `digits` holds only '0'..'9'.
NumberCast CastOfDigits(std::string_view digits);

// 数字起卦: checks the typed number (2 to 40 digits, digits only) and casts it. An empty text is not
// refused here: the window treats it as "cancelled".
Checked<NumberCast> CastNumberText(std::string_view text);

// 汉字起卦: checks the typed GBK text (double-byte characters only, 2 to 20 of them), looks every
// character up in the stroke table at `tablePath` and casts the sums (the first c/2 characters
// into U). A character without a stroke count refuses the cast, naming the character.
Checked<NumberCast> CastCharacterText(std::string_view gbkText, const std::string& tablePath);

// 随机起卦: the decimal text of (r mod 10 000 000) + 100 through the digit-sum rule, for a 31-bit r.
NumberCast CastOfRandom(std::uint32_t r);

}  // namespace chenglan
