/*
 * Holds fixed two-script tables: hexagram names in palace order, trigram names and trigram
 * natures, plus a list of kept words. It answers lookups by index or by name. Lookups by index go
 * through Pick, which checks bounds. HexagramOfName scans the hexagram table and accepts either an
 * exact traditional name or any text that reads the same as the simplified name once both sides
 * pass through SimplifiedForm.
 */
#include "script/TwoScriptNames.h"

#include <array>

#include "script/SimplifiedForm.h"

namespace chenglan {
namespace {

// The position is the hexagram number and the only key, so reordering entries renumbers every
// hexagram; both names of each pair have the same number of characters.
constexpr std::array<TwoScriptName, 64> kHexagrams = {{
    {"乾为天", "乾為天"},     {"天风姤", "天風姤"},     {"天山遁", "天山遯"},     {"天地否", "天地否"},
    {"风地观", "風地觀"},     {"山地剥", "山地剝"},     {"火地晋", "火地晉"},     {"火天大有", "火天大有"},
    {"兑为泽", "兌為澤"},     {"泽水困", "澤水困"},     {"泽地萃", "澤地萃"},     {"泽山咸", "澤山咸"},
    {"水山蹇", "水山蹇"},     {"地山谦", "地山謙"},     {"雷山小过", "雷山小過"}, {"雷泽归妹", "雷澤歸妹"},
    {"离为火", "離為火"},     {"火山旅", "火山旅"},     {"火风鼎", "火風鼎"},     {"火水未济", "火水未濟"},
    {"山水蒙", "山水蒙"},     {"风水涣", "風水渙"},     {"天水讼", "天水訟"},     {"天火同人", "天火同人"},
    {"震为雷", "震為雷"},     {"雷地豫", "雷地豫"},     {"雷水解", "雷水解"},     {"雷风恒", "雷風恆"},
    {"地风升", "地風升"},     {"水风井", "水風井"},     {"泽风大过", "澤風大過"}, {"泽雷随", "澤雷隨"},
    {"巽为风", "巽為風"},     {"风天小畜", "風天小畜"}, {"风火家人", "風火家人"}, {"风雷益", "風雷益"},
    {"天雷无妄", "天雷無妄"}, {"火雷噬嗑", "火雷噬嗑"}, {"山雷颐", "山雷頤"},     {"山风蛊", "山風蠱"},
    {"坎为水", "坎為水"},     {"水泽节", "水澤節"},     {"水雷屯", "水雷屯"},     {"水火既济", "水火既濟"},
    {"泽火革", "澤火革"},     {"雷火丰", "雷火豐"},     {"地火明夷", "地火明夷"}, {"地水师", "地水師"},
    {"艮为山", "艮為山"},     {"山火贲", "山火賁"},     {"山天大畜", "山天大畜"}, {"山泽损", "山澤損"},
    {"火泽睽", "火澤睽"},     {"天泽履", "天澤履"},     {"风泽中孚", "風澤中孚"}, {"风山渐", "風山漸"},
    {"坤为地", "坤為地"},     {"地雷复", "地雷復"},     {"地泽临", "地澤臨"},     {"地天泰", "地天泰"},
    {"雷天大壮", "雷天大壯"}, {"泽天夬", "澤天夬"},     {"水天需", "水天需"},     {"水地比", "水地比"},
}};

constexpr std::array<TwoScriptName, 8> kTrigrams = {{
    {"乾", "乾"},
    {"兑", "兌"},
    {"离", "離"},
    {"震", "震"},
    {"巽", "巽"},
    {"坎", "坎"},
    {"艮", "艮"},
    {"坤", "坤"},
}};

constexpr std::array<TwoScriptName, 8> kNatures = {{
    {"天", "天"},
    {"泽", "澤"},
    {"火", "火"},
    {"雷", "雷"},
    {"风", "風"},
    {"水", "水"},
    {"山", "山"},
    {"地", "地"},
}};

constexpr std::string_view kKeptWords[] = {"丑", "占", "咸", "征凶", "征吉", "后以", "后不省方"};

template <std::size_t N>
TwoScriptName Pick(const std::array<TwoScriptName, N>& names, int index) {
    // An out-of-range index, such as -1 or 64 for hexagrams, yields a pair of empty views instead
    // of reading past the table.
    if (index < 0 || index >= static_cast<int>(N)) return {};
    return names[static_cast<std::size_t>(index)];
}

}  // namespace

TwoScriptName HexagramNames(int number) { return Pick(kHexagrams, number); }
TwoScriptName TrigramNames(int trigram) { return Pick(kTrigrams, trigram); }
TwoScriptName TrigramNatures(int trigram) { return Pick(kNatures, trigram); }

std::span<const std::string_view> KeptWords() { return kKeptWords; }

bool SameInEitherScript(std::string_view a, std::string_view b) {
    // SimplifiedForm keeps byte lengths, so texts of different lengths can never match and are
    // rejected before any conversion; equal texts also skip conversion. Because both sides are
    // read as simplified, 乾 and 干 compare equal.
    return a.size() == b.size() && (a == b || SimplifiedForm(a) == SimplifiedForm(b));
}

int HexagramOfName(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // Only space characters were trimmed; an empty name, or one made only of spaces, names no
    // hexagram.
    if (name.empty()) return -1;
    // The first match in table order wins. The traditional name is compared as written and
    // everything else by its simplified reading, so the mix 天風姤 reads as 天风姤 and returns 1.
    for (int n = 0; n < 64; ++n)
        if (name == kHexagrams[n].traditional || SameInEitherScript(name, kHexagrams[n].simplified)) return n;
    return -1;
}

}  // namespace chenglan
