/*
 * Turns the engine's integer indices into display names and draws the line pictures from cast
 * characters. Stem and branch names come from the calendar. The other names come from local tables
 * read through Pick, and their order must match the index orders declared in the header. Glyph
 * maps the four cast characters onto the chart's picture table or the plum pane's picture table,
 * both kept in the same order.
 */
#include "engine/Symbols.h"

#include "calendar/ChineseCalendar.h"

namespace chenglan {
namespace {

template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int index) {
    // Mod keeps the index in 0..N-1, so callers may pass sums or negative differences:
    // Pick(kElements, -1) gives 金 and Pick(kElements, 7) gives 火.
    return names[static_cast<std::size_t>(Mod(index, static_cast<int>(N)))];
}

constexpr std::array<std::string_view, 5> kElements = {"水", "木", "火", "土", "金"};
constexpr std::array<std::string_view, 8> kTrigrams = {"乾", "兑", "离", "震", "巽", "坎", "艮", "坤"};
constexpr std::array<std::string_view, 5> kRelations = {"兄弟", "子孙", "妻财", "官鬼", "父母"};
constexpr std::array<std::string_view, 6> kSpirits = {"玄武", "青龙", "朱雀", "勾陈", "螣蛇", "白虎"};
constexpr std::array<std::string_view, 5> kStrengths = {"旺", "相", "休", "囚", "死"};
constexpr std::array<std::string_view, 12> kStages = {"长生", "沐浴", "冠带", "临官", "帝旺", "衰",
                                                      "病",   "死",   "墓",   "绝",   "胎",   "养"};
constexpr std::array<std::string_view, 6> kPositions = {"初", "二", "三", "四", "五", "上"};
// Entry i pictures cast character '1' + i, so the third and fourth entries carry the ○ and ×
// marks; the block table below keeps the same order.
constexpr std::array<std::string_view, 4> kLineGlyphs = {"━━━  ", "━　━  ", "━━━○", "━　━×"};
constexpr std::array<std::string_view, 4> kBlockGlyphs = {"▅▅▅▅▅  ", "▅▅　▅▅  ", "▅▅▅▅▅○", "▅▅　▅▅×"};

std::string_view Glyph(const std::array<std::string_view, 4>& glyphs, char lineChar) {
    // Characters outside '1'..'4' yield an empty view, so such a character prints nothing instead
    // of indexing the table.
    if (lineChar < '1' || lineChar > '4') return {};
    return glyphs[static_cast<std::size_t>(lineChar - '1')];
}

}  // namespace

// Stems and branches are named by the calendar's tables, the one place that holds them.
std::string_view StemName(int stem) { return ChineseCalendar::StemName(stem); }
std::string_view BranchName(int branch) { return ChineseCalendar::BranchName(branch); }
std::string_view ElementName(int element) { return Pick(kElements, element); }
std::string_view TrigramName(int trigram) { return Pick(kTrigrams, trigram); }
std::string_view RelationName(int relation) { return Pick(kRelations, relation); }
std::string_view SpiritName(int spirit) { return Pick(kSpirits, spirit); }
std::string_view StrengthName(int strength) { return Pick(kStrengths, strength); }
std::string_view StageName(int stage) { return Pick(kStages, stage); }
std::string_view LinePositionName(int line) { return Pick(kPositions, line); }
std::string_view LineGlyph(char lineChar) { return Glyph(kLineGlyphs, lineChar); }
std::string_view BlockGlyph(char lineChar) { return Glyph(kBlockGlyphs, lineChar); }

}  // namespace chenglan
