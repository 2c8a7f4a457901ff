// One hexagram of the I-Ching as the text viewer shows it: its name, a drawing of its six lines
// and its texts laid out (judgment with the 彖 and 象 commentaries, the six line texts from the
// bottom up, and for the two pure hexagrams 乾 and 坤 the extra text of their use of nines or
// sixes).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace chenglan {

inline constexpr int kPalaceCount = 8;
inline constexpr int kHexagramsPerPalace = 8;

struct ClassicTextPage {
    std::string name;                     // GBK, e.g. 天风姤
    std::array<std::string, 6> drawings;  // GBK line pictures, top line first
    std::string text;                     // GBK, lines broken by CR LF
};

// The page of hexagram `place` (0..7) of palace `palace` (0..7, 乾 兑 离 震 巽 坎 艮 坤).
// Out-of-range indices give an empty page.
ClassicTextPage ClassicPage(int palace, int place);

// The hexagram number in palace order (palace * 8 + place) of a GBK name in either script: the
// full name of the name table (天风姤, 天風姤) or the short name the commentaries use (姤, 大有;
// 乾 for 乾为天). -1 if none.
int HexagramNumberOfName(std::string_view name);

// The hexagram (palace order) whose full name, in either script, covers byte `at` of `line` (GBK,
// e.g. a chart row "主变卦    天风姤(乾宫-一世)  之  乾为天(乾宫)"); -1 where no name stands.
int HexagramNamedAt(std::string_view line, std::size_t at);

// The hexagram (palace order) the viewer's find box names: a received-order number 1..64, a full
// name in either script, or a short name (GBK); -1 for none.
int HexagramOfFindText(std::string_view text);

}  // namespace chenglan
