/*
 * Turns digits, GBK characters or a random number into an upper and a lower sum and passes both to
 * CastOfSums, which derives the trigrams from the two sums and the moving line from their total.
 * The two typed-text entry points validate first and return a refusal rather than a cast.
 */
#include "casting/NumberCast.h"

#include "casting/StrokeTable.h"
#include "engine/Hexagrams.h"
#include "text/Gbk.h"

namespace chenglan {

NumberCast CastOfSums(int upperCount, int lowerCount) {
    NumberCast result;
    result.upperCount = upperCount;
    result.lowerCount = lowerCount;
    result.totalCount = upperCount + lowerCount;
    result.cast = CastWithMovingLine(TrigramOfCount(upperCount), TrigramOfCount(lowerCount),
                                     MovingLineOfCount(result.totalCount));
    return result;
}

NumberCast CastOfDigits(std::string_view digits) {
    const std::size_t half = digits.size() / 2;
    int upper = 0, lower = 0;
    // The first size/2 digits go to U, so with an odd count L takes the extra digit: "12345" gives
    // U = 1 + 2 = 3 and L = 3 + 4 + 5 = 12.
    for (std::size_t i = 0; i < digits.size(); ++i) (i < half ? upper : lower) += digits[i] - '0';
    NumberCast result = CastOfSums(upper, lower);
    result.methodText = std::string(digits);
    return result;
}

Checked<NumberCast> CastNumberText(std::string_view text) {
    if (text.size() < kMinNumberDigits || text.size() > kMaxNumberDigits)
        return Checked<NumberCast>::Refused("数字个数为 2至 40个！", "个数不对");
    for (char c : text)
        if (c < '0' || c > '9') return Checked<NumberCast>::Refused("应该输入数字！", "数字");
    return {CastOfDigits(text), {}};
}

Checked<NumberCast> CastCharacterText(std::string_view gbkText, const std::string& tablePath) {
    for (std::size_t pos = 0; pos < gbkText.size();) {
        const std::size_t len = GbkCharLength(gbkText, pos);
        if (len != 2) return Checked<NumberCast>::Refused("必须输入汉字", "错误");
        pos += len;
    }
    if (gbkText.size() < 2 * kMinCastChars || gbkText.size() > 2 * kMaxCastChars)
        return Checked<NumberCast>::Refused("汉字个数为2-20个", "错误");

    const std::size_t count = gbkText.size() / 2;
    int upper = 0, lower = 0;
    // With count characters the first count/2 go to U: three characters put the first into U and
    // the other two into L.
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view character = gbkText.substr(2 * i, 2);
        const int strokes = LookupStrokes(tablePath, character);
        if (strokes == 0)
            return Checked<NumberCast>::Refused("找不到“" + std::string(character) + "”这个汉字的笔划数", "找不到");
        (i < count / 2 ? upper : lower) += strokes;
    }
    NumberCast result = CastOfSums(upper, lower);
    result.methodText = std::string(gbkText);
    return {result, {}};
}

// The value lies in 100..10 000 099, so the text always has 3 to 8 digits; r = 5 gives "105", U =
// 1, L = 0 + 5 = 5.
NumberCast CastOfRandom(std::uint32_t r) { return CastOfDigits(std::to_string(r % 10000000u + 100u)); }

}  // namespace chenglan
