// Search criteria of the record store and the matching of one slot against them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chenglan {

enum class MatchMode : std::uint8_t { Off = 0, Contains = 1, Whole = 2 };

// Filled by the search dialog and kept by the main window between searches. The text of a
// criterion whose mode is Off is not used and may hold the text of an earlier search.
struct SearchCriteria {
    std::string asker;     // GBK, at most 10 bytes as typed
    std::string category;  // GBK, at most 13 bytes
    std::string matter;    // GBK, at most 40 bytes
    std::int16_t yearFrom = 0;
    std::int16_t yearTo = 0;
    MatchMode askerMatch = MatchMode::Off;
    MatchMode categoryMatch = MatchMode::Off;
    MatchMode matterMatch = MatchMode::Off;
    std::uint8_t yearRange = 0;
};

// True when `text` occurs in `field` as whole GBK characters: the match starts and ends on
// character boundaries of `field`, so 湃 (C5 C8) is not found inside 张三 (D5 C5 C8 FD).
// An empty text occurs in every field.
bool GbkContains(std::string_view field, std::string_view text);

class CaseView;

// True when the slot (live or deleted) meets every active criterion. Asker, class and matter
// match across scripts: 張 finds 张 and the reverse (see SimplifiedForm).
bool SlotMatches(const SearchCriteria& criteria, const CaseView& slot);

}  // namespace chenglan
