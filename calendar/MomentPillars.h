// The four pillars of a moment as the perpetual calendar shows them: the zodiac animal of the
// year and the four stem-and-branch pairs one per line. Year and month follow either the solar
// terms (the year from li-chun, the month from each month's sectional term) or the lunar date of
// the calendar day. Texts are GBK; this header holds no Chinese text.
#pragma once

#include <optional>
#include <string>

#include "calendar/ChineseCalendar.h"

namespace chenglan {

struct MomentPillars {
    GanZhiSet pillars;
    std::string zodiac;  // the year's animal followed by the word for year
    std::string memo;    // "%s%s年\n%s%s月\n%s%s日\n%s%s时"
};

// Nothing when the moment is not a real minute of 1900-2050.
std::optional<MomentPillars> DescribePillars(const YiTime& moment, bool monthsBySolarTerms);

// The zodiac animal of a branch index (0 = hai, the pig; 1 = zi, the rat; ...), taken modulo 12.
std::string ZodiacAnimal(int branch);

}  // namespace chenglan
