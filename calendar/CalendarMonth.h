// One Gregorian month of the perpetual calendar: every day with its weekday, its lunar date and
// the solar term that falls on it, and the moments of the month's two terms. The month grid of
// the desktop window and `chenglan-cli calendar month` both show this record. Texts are GBK;
// this header holds no Chinese text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/ChineseCalendar.h"

namespace chenglan {

// A solar term of the month: its number in the year (1 xiao-han ... 24 dong-zhi) and its moment.
struct MonthTerm {
    int number = 0;
    YiTime moment;
};

struct CalendarDay {
    int day = 0;
    int weekday = 0;        // 0 = Monday ... 6 = Sunday
    YiTime lunar;           // the lunar date of the calendar day itself
    bool leap = false;      // the lunar month is a leap month
    std::string lunarName;  // e.g. the leap eleventh month's chu-yi
    int term = 0;           // number of the solar term on this day, 0 when none
};

struct CalendarMonth {
    int year = 0;
    int month = 0;
    int firstWeekday = 0;  // weekday of day 1, Monday = 0
    std::vector<CalendarDay> days;
    MonthTerm jie;      // the month's sectional term (odd number)
    MonthTerm zhongqi;  // its principal term (even number)
};

// The month `year`-`month`; nothing when the year lies outside 1900-2050 or the month outside 1-12.
std::optional<CalendarMonth> ComputeCalendarMonth(int year, int month);

// What a day's cell shows above its lunar date: the day's number, followed by a blank and the
// term's name on the day of a solar term ("7" or "7 " + the name of da-xue).
std::string DayHeadingText(const CalendarDay& day);

// The term and its moment within the month: the name followed by "%d日%d时%d分" (day, hour, minute).
std::string TermMomentText(const MonthTerm& term);

}  // namespace chenglan
