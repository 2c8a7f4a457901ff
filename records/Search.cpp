#include "records/Search.h"

#include "engine/Hexagrams.h"
#include "records/CaseView.h"
#include "script/SimplifiedForm.h"
#include "text/Gbk.h"

namespace chenglan {

bool GbkContains(std::string_view field, std::string_view text) {
    if (text.empty()) return true;
    for (std::size_t pos = 0; pos + text.size() <= field.size(); pos += GbkCharLength(field, pos)) {
        if (field[pos] != text[0] || field.compare(pos, text.size(), text) != 0) continue;
        // The match must end on a character boundary too (the text may end in a lead byte).
        std::size_t end = pos;
        while (end < pos + text.size()) end += GbkCharLength(field, end);
        if (end == pos + text.size()) return true;
    }
    return false;
}

namespace {

// A criterion's text up to its first zero byte, as a zero-terminated field would hold it.
std::string_view FieldPrefix(const std::string& text) { return text.c_str(); }

// Texts match across scripts: both sides are read as simplified (张 finds 張 and the reverse).
bool TextMatches(MatchMode mode, const std::string& wanted, std::string_view field) {
    switch (mode) {
        case MatchMode::Off: return true;
        case MatchMode::Contains: return GbkContains(SimplifiedForm(field), SimplifiedForm(FieldPrefix(wanted)));
        case MatchMode::Whole: return SimplifiedForm(field) == SimplifiedForm(FieldPrefix(wanted));
    }
    return true;  // an unknown mode byte applies no criterion
}

// The hexagram of a cast's six characters top first with its moving lines made static, or turned
// when `turned` (the changed hexagram); empty when the characters are no cast.
std::string HexagramOf(std::string_view lines, bool turned) {
    if (!IsValidCast(lines)) return {};
    return turned ? ChangedLines(lines) : StaticLines(lines);
}

bool CastMatches(const SearchCriteria& c, const CaseView& slot) {
    const std::string_view lines = slot.mainLines();
    if (!c.mainHexagram.empty() && HexagramOf(lines, false) != c.mainHexagram) return false;
    const std::uint8_t mask = MovingMaskOf(lines);
    if (!c.changedHexagram.empty() && (mask == 0 || HexagramOf(lines, true) != c.changedHexagram)) return false;
    switch (c.moving) {
        case MovingLines::Any: break;
        case MovingLines::None:
            if (mask != 0) return false;
            break;
        case MovingLines::Some:
            if (mask == 0) return false;
            break;
        case MovingLines::Exactly:
            if (mask != c.movingMask) return false;
            break;
    }
    if (c.useGod >= 0 && slot.useGodRelation() != c.useGod) return false;
    return TextMatches(c.methodMatch, c.method, slot.methodName());
}

}  // namespace

std::uint8_t MovingMaskOf(std::string_view lines) {
    std::uint8_t mask = 0;
    if (lines.size() != 6) return mask;
    for (int k = 0; k < 6; ++k)
        if (lines[static_cast<std::size_t>(5 - k)] == '3' || lines[static_cast<std::size_t>(5 - k)] == '4')
            mask = static_cast<std::uint8_t>(mask | (1u << k));
    return mask;
}

bool SlotMatches(const SearchCriteria& c, const CaseView& slot) {
    if (!TextMatches(c.askerMatch, c.asker, slot.asker())) return false;
    if (!TextMatches(c.categoryMatch, c.category, slot.category())) return false;
    if (!TextMatches(c.matterMatch, c.matter, slot.matter())) return false;
    if (c.yearRange == 1) {
        std::int16_t year = slot.castTime().year;
        if (year < c.yearFrom || year > c.yearTo) return false;
    }
    return CastMatches(c, slot);
}

}  // namespace chenglan
