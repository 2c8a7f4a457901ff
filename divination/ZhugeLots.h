// The Zhuge lots (诸葛神数): three Chinese characters draw one of 384 lots (text-table ids
// 1001-1384) from the last digits of their stroke counts. All texts are GBK.
#pragma once

#include <string>
#include <string_view>

namespace chenglan {

inline constexpr int kLotCount = 384;
inline constexpr int kLotInputBytes = 6;

// The sum of the three characters' stroke counts: the last digit of the first count in the
// hundreds, of the second in the tens, of the third in the units (0-999).
int LotSum(int firstStrokes, int secondStrokes, int thirdStrokes);

// The lot (1-384) of a sum: a sum of 0 counts as 1, and sums past 384 wrap around.
int LotNumber(int sum);

// What the lot window shows for the typed characters `input` and the lot's entry: a heading with
// the characters and the lot's title, the verse after "●", and the explanation after "※".
std::string LotMemoText(std::string_view input, std::string_view lotEntry);

// The outcome of drawing a lot from typed text.
struct LotDraw {
    bool ok = false;
    // On refusal: the message and caption for the box (GBK), whether the box shows the error icon
    // (else the information icon), and whether the input is emptied.
    std::string message;
    std::string caption;
    bool errorIcon = false;
    bool clearInput = false;
    // On success: the sum, the lot and the text to show.
    int sum = 0;
    int lot = 0;
    std::string text;
};

// Draws the lot for `input` (GBK) with the stroke counts of the table at `strokeTablePath`:
// refuses text that is not exactly six bytes ("必须输入3个汉字"), text with a single-byte
// character ("必须输入汉字", input emptied), a missing stroke table, and a character without a
// stroke count.
LotDraw DrawLot(const std::string& strokeTablePath, std::string_view input);

}  // namespace chenglan
