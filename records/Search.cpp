#include "records/Search.h"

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

}  // namespace

bool SlotMatches(const SearchCriteria& c, const CaseView& slot) {
    if (!TextMatches(c.askerMatch, c.asker, slot.asker())) return false;
    if (!TextMatches(c.categoryMatch, c.category, slot.category())) return false;
    if (!TextMatches(c.matterMatch, c.matter, slot.matter())) return false;
    if (c.yearRange == 1) {
        std::int16_t year = slot.castTime().year;
        if (year < c.yearFrom || year > c.yearTo) return false;
    }
    return true;
}

}  // namespace chenglan
