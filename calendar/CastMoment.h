// The moment of a cast as the user entered it (a Gregorian date, or a lunar date with its leap
// flag, and the time of day) checked against the calendar and turned into the moments a chart and
// a time cast are counted from: the Gregorian moment, and the working day, which is the next day
// for an hour of 23 (the double hour of the rat opens the day). This header holds no Chinese text.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/ChineseCalendar.h"

namespace chenglan {

// Why an entered moment was refused, in the order the checks are made.
enum class CastMomentFault : std::uint8_t {
    None,
    YearOutOfRange,   // the entered year lies outside the calendar's years
    NoSuchTime,       // an hour outside 0-23 or a minute outside 0-59
    NoSuchDate,       // no such Gregorian day
    NoSuchLunarDate,  // no such lunar day: the calendar's reason is in `lunarMessage`
    BeyondCalendar,   // the Gregorian moment or its working day lies outside the calendar's years
};

struct CastMoment {
    YiTime gregorian{};      // the entered moment in the Gregorian calendar
    YiTime workingDay{};     // the same moment, moved to the next day at 23:xx
    YiTime lunar{};          // the lunar date of the working day, its time of day kept
    bool leapMonth = false;  // that lunar date lies in a leap month
    CastMomentFault fault = CastMomentFault::None;
    std::string lunarMessage;  // GBK, for NoSuchLunarDate

    bool ok() const { return fault == CastMomentFault::None; }
};

// The moment of `entered` (lunar when `lunar` is set, then in the leap month when `leap` is set).
// Refused moments carry their fault and leave the dates as far as they were worked out.
CastMoment ResolveCastMoment(const YiTime& entered, bool lunar, bool leap);

}  // namespace chenglan
