// The names of the 64 hexagrams and the eight trigrams in both scripts (GBK). A table of its own,
// because a generic conversion gets these names wrong: traditional-to-simplified turns 乾 into 干
// (乾為天 -> 干为天), and simplified-to-traditional writes 鹹 for the 咸 of 澤山咸.
#pragma once

#include <span>
#include <string_view>

namespace chenglan {

struct TwoScriptName {
    std::string_view simplified;
    std::string_view traditional;
};

// Hexagram n (0..63, palace order as the name table has them): 乾为天 / 乾為天 .. 水地比 / 水地比.
TwoScriptName HexagramNames(int number);

// Trigram t (0..7, 乾 兑 离 震 巽 坎 艮 坤): its name (乾 / 乾, 兑 / 兌 ..) and its nature
// (天 / 天, 泽 / 澤 ..).
TwoScriptName TrigramNames(int trigram);
TwoScriptName TrigramNatures(int trigram);

// The hexagram (0..63) a full name names in either script or a mix of both (天風姤, 天风姤,
// 乾爲天, 天山遯); -1 for none. Surrounding blanks are ignored.
int HexagramOfName(std::string_view name);

// True when two texts are the same once read as simplified (張三 and 张三; 乾 and 干 too).
bool SameInEitherScript(std::string_view a, std::string_view b);

// Words of this program's subject that a traditional display keeps as written, where a generic
// conversion would pick the wrong traditional character: the branch 丑 (not 醜), the 占 of
// divining (not 佔), the hexagram 咸 (not 鹹), the 征 of marching out in the classic's 征凶 and
// 征吉 (not 徵), and the sovereign 后 of 后以 and 后不省方 (not 後).
std::span<const std::string_view> KeptWords();

}  // namespace chenglan
