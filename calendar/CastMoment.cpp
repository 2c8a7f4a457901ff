/*
 * Checks an entered moment in the order the faults are listed, turns a lunar entry into its
 * Gregorian day, moves 23:xx to the next day, and takes the lunar date of that working day.
 */
#include "calendar/CastMoment.h"

namespace chenglan {

CastMoment ResolveCastMoment(const YiTime& entered, bool lunar, bool leap) {
    CastMoment m;
    // Each refusal returns a copy of m as far as it was filled, with only the fault set.
    const auto refused = [&m](CastMomentFault fault) {
        m.fault = fault;
        return m;
    };
    if (!InCalendarYears(entered.year)) return refused(CastMomentFault::YearOutOfRange);
    if (entered.hour < 0 || entered.hour > 23 || entered.minute < 0 || entered.minute > 59)
        return refused(CastMomentFault::NoSuchTime);

    ChineseCalendar calendar;
    if (lunar) {
        if (!calendar.LunarToSolar(entered, leap ? 1 : 0, m.gregorian, m.lunarMessage))
            return refused(CastMomentFault::NoSuchLunarDate);
        // A lunar date late in the last calendar year can fall on a Gregorian day after it.
        if (!InCalendarYears(m.gregorian.year)) return refused(CastMomentFault::BeyondCalendar);
    } else {
        if (!calendar.IsValidDate(entered)) return refused(CastMomentFault::NoSuchDate);
        m.gregorian = entered;
    }

    m.workingDay = m.gregorian;
    if (m.workingDay.hour == 23) calendar.NextDay(m.workingDay);
    if (!InCalendarYears(m.workingDay.year)) return refused(CastMomentFault::BeyondCalendar);
    m.leapMonth = calendar.SolarToLunar(m.workingDay, m.lunar) != 0;
    return m;
}

}  // namespace chenglan
