/*
 * Draws a Zhuge lot from three typed GBK characters. DrawLot checks the length, then that every
 * character is double-byte, then the stroke table, and then looks up each character's strokes.
 * LotSum combines the last digits, LotNumber maps the sum to a lot, and LotMemoText formats that
 * lot's text-table entry. Every refusal comes back as a LotDraw with ok left false.
 */
#include "divination/ZhugeLots.h"

#include <utility>

#include "casting/StrokeTable.h"
#include "text/Gbk.h"
#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

constexpr std::size_t kLotTitleBytes = 10;

LotDraw Refuse(std::string message, std::string caption, bool errorIcon, bool clearInput = false) {
    LotDraw draw;
    draw.message = std::move(message);
    draw.caption = std::move(caption);
    draw.errorIcon = errorIcon;
    draw.clearInput = clearInput;
    return draw;
}

bool AllDoubleByte(std::string_view text) {
    // Stepping two bytes at a time and asking for each character's length finds any single-byte
    // character at a character start.
    for (std::size_t i = 0; i < text.size(); i += 2)
        if (GbkCharLength(text, i) != 2) return false;
    return true;
}

}  // namespace

int LotSum(int firstStrokes, int secondStrokes, int thirdStrokes) {
    // Strokes 12, 7 and 25 give 2*100 + 7*10 + 5 = 275.
    return firstStrokes % 10 * 100 + secondStrokes % 10 * 10 + thirdStrokes % 10;
}

int LotNumber(int sum) {
    const int n = sum == 0 ? 1 : sum;
    // Sums wrap by 384: 400 gives 400 - 1*384 = 16, while 384 stays 384 because (384 - 1) / 384 is
    // 0.
    return n - (n - 1) / kLotCount * kLotCount;
}

std::string LotMemoText(std::string_view input, std::string_view lotEntry) {
    const std::string_view title = lotEntry.substr(0, kLotTitleBytes);
    const std::string_view rest = lotEntry.substr(title.size());
    // Without "解签" the whole rest counts as verse, and the "※" part is left empty.
    std::size_t explanation = GbkFind(rest, "解签");
    if (explanation == std::string_view::npos) explanation = rest.size();
    std::string text = "【测字:";
    text.append(input).append(",得").append(title).append("】\n\n");
    text.append("●").append(rest.substr(0, explanation)).append("\n");
    return text.append("\n※").append(rest.substr(explanation));
}

LotDraw DrawLot(const std::string& strokeTablePath, std::string_view input) {
    if (input.size() != kLotInputBytes) return Refuse("必须输入3个汉字", "错误", false);
    if (!AllDoubleByte(input)) return Refuse("必须输入汉字", "错误", true, true);
    // The table is checked before any lookup, so a missing table gives its own message instead of
    // a failure for each character.
    if (StrokeEditResult table = CheckStrokeTable(strokeTablePath); !table.ok)
        return Refuse(table.message, table.caption, true);
    int strokes[3];
    for (int i = 0; i < 3; ++i) {
        const std::string_view character = input.substr(2 * i, 2);
        strokes[i] = LookupStrokes(strokeTablePath, character);
        if (strokes[i] <= 0)  // a negative count can only come from a damaged table
            return Refuse("找不到\"" + std::string(character) + "\"这个汉字的笔画", "没有的字", false);
    }
    LotDraw draw;
    draw.ok = true;
    draw.sum = LotSum(strokes[0], strokes[1], strokes[2]);
    draw.lot = LotNumber(draw.sum);
    draw.text = LotMemoText(input, TextTable::Get(LotTextId(draw.lot)));
    return draw;
}

}  // namespace chenglan
