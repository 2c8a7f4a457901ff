/*
 * Reads trigrams and hexagrams from the names shown in the casting dialogs: the grid of names, a
 * typed hexagram name and the trigram list. The first two double-byte characters of a hexagram
 * name are the natures of its upper and lower trigram. In row 1, the last character gives the
 * nature of both trigrams.
 */
#include "casting/NameCast.h"

#include "engine/Hexagrams.h"
#include "engine/Symbols.h"
#include "script/TwoScriptNames.h"

namespace chenglan {
namespace {

constexpr std::string_view kNatures = "天泽火雷风水山地";
constexpr std::string_view kNumerals = "一二三四五六七八";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string_view TrigramNature(int trigram) {
    if (trigram < 0 || trigram > 7) return {};
    // Each nature is one double-byte character, so trigram t starts at byte 2 * t.
    return kNatures.substr(static_cast<std::size_t>(2 * trigram), 2);
}

int TrigramOfNature(std::string_view nature) {
    for (int t = 0; t < 8; ++t)
        if (SameInEitherScript(TrigramNature(t), nature)) return t;
    return -1;
}

std::string NameGridCell(int column, int row) {
    if (column < 0 || column >= kNameGridColumns || row < 0 || row >= kNameGridRows) return {};
    if (row == 0) return "  " + std::string(TrigramName(column)) + "宫";
    return std::string(HexagramName(HexagramNumber(column, row)));
}

Checked<Cast> CastOfNameCell(std::string_view cellText, int row, MovingMask moving) {
    const std::string_view name = Trim(cellText);
    int upper = -1, lower = -1;
    // Names shorter than two characters fall through to the refusal.
    if (name.size() >= 4) {
        if (row == 1) {
            upper = lower = TrigramOfNature(name.substr(name.size() - 2));
        } else {
            upper = TrigramOfNature(name.substr(0, 2));
            lower = TrigramOfNature(name.substr(2, 2));
        }
    }
    if (upper < 0 || lower < 0) return Checked<Cast>::Refused("请选择一个卦名", "提示");
    return {CastOfTrigrams(upper, lower, moving), {}};
}

Checked<Cast> CastOfHexagramName(std::string_view name, MovingMask moving) {
    const std::string_view wanted = Trim(name);
    const int n = HexagramOfName(wanted);
    // n % 8 + 1 is passed as the row, so n % 8 == 0 takes the single-nature branch.
    if (n >= 0) return CastOfNameCell(HexagramName(n), n % 8 + 1, moving);
    return Checked<Cast>::Refused("没有“" + std::string(wanted) + "”这个卦名", "错误");
}

std::string TrigramListItem(int trigram) {
    if (trigram < 0 || trigram > 7) return {};
    // Trigram 0 gets the first numeral after its name.
    return std::string(TrigramName(trigram)) + std::string(kNumerals.substr(static_cast<std::size_t>(2 * trigram), 2));
}

int TrigramOfChoice(std::string_view text) {
    const std::string_view t = Trim(text);
    // Accepts the trigram's name, its list item, its nature or its traditional name.
    for (int i = 0; i < 8; ++i)
        if (SameInEitherScript(t, TrigramName(i)) || SameInEitherScript(t, TrigramListItem(i)) ||
            SameInEitherScript(t, TrigramNature(i)) || t == TrigramNames(i).traditional)
            return i;
    return -1;
}

}  // namespace chenglan
