/*
 * Builds the printed month and day names from ChineseNumeral, a leap mark and month 1's own name,
 * then joins them for LunarDateName; each numeral is copied into a std::string as soon as it is
 * returned.
 */
#include "calendar/LunarDateName.h"

#include "calendar/ChineseCalendar.h"

namespace chenglan {

std::string LunarMonthName(int month, bool leap) {
    ChineseCalendar calendar;
    std::string name = leap ? "闰" : "";
    name += month == 1 ? std::string("正") : std::string(calendar.ChineseNumeral(static_cast<int16_t>(month)));
    return name + "月";
}

std::string LunarDayName(int day) {
    ChineseCalendar calendar;
    return std::string(day <= 10 ? "初" : "") + calendar.ChineseNumeral(static_cast<int16_t>(day));
}

std::string LunarDateName(int month, int day, bool leap) { return LunarMonthName(month, leap) + LunarDayName(day); }

}  // namespace chenglan
