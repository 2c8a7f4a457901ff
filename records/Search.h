// Search criteria of the record store and the matching of one slot against them: the fields the
// search dialog has always offered (asker, class, matter, years) and what was cast (main and
// changed hexagram, moving lines, use god, casting method), all read from the slot itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chenglan {

enum class MatchMode : std::uint8_t { Off = 0, Contains = 1, Whole = 2 };

// Which lines of the main hexagram move.
enum class MovingLines : std::uint8_t {
    Any = 0,      // no criterion
    None = 1,     // a static hexagram
    Some = 2,     // at least one moving line
    Exactly = 3,  // exactly the lines of movingMask
};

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
    // What was cast. A hexagram is its six static lines top first ("111112" is 天风姤); empty: any.
    // The changed hexagram is the main one with its moving lines turned, so a static case has none.
    std::string mainHexagram;
    std::string changedHexagram;
    MovingLines moving = MovingLines::Any;
    std::uint8_t movingMask = 0;  // bit k: line k + 1 (bit 0 the first line) moves
    std::int8_t useGod = -1;      // use-god relation 0..4 (兄弟 .. 父母); -1: any
    std::string method;           // casting method, matched like the texts above
    MatchMode methodMatch = MatchMode::Off;
};

// The moving-line mask of a cast's six characters top first ('3' and '4' move): bit k is line k + 1.
std::uint8_t MovingMaskOf(std::string_view lines);

// True when `text` occurs in `field` as whole GBK characters: the match starts and ends on
// character boundaries of `field`, so 湃 (C5 C8) is not found inside 张三 (D5 C5 C8 FD).
// An empty text occurs in every field.
bool GbkContains(std::string_view field, std::string_view text);

class CaseView;

// True when the slot (live or deleted) meets every active criterion. Asker, class and matter
// match across scripts: 張 finds 张 and the reverse (see SimplifiedForm).
bool SlotMatches(const SearchCriteria& criteria, const CaseView& slot);

}  // namespace chenglan
