/*
 * Builds one Gregorian month sheet. The month's jie and zhongqi are read once from the term table.
 * Each day then gets its weekday from the day number of day 1 and its lunar date from a conversion
 * at 00:00. A day whose number equals a term's day is marked with that term.
 */
#include "calendar/CalendarMonth.h"

#include <cstdio>

#include "calendar/CivilDate.h"
#include "calendar/LunarDateName.h"

namespace chenglan {
namespace {

MonthTerm TermOf(const ChineseCalendar& calendar, int year, int month, bool jie) {
    MonthTerm term;
    // Jie take the odd numbers and zhongqi the even ones: January gives 1 and 2, December 23
    // (da-xue) and 24 (dong-zhi).
    term.number = 2 * month - (jie ? 1 : 0);
    calendar.GetSolarTerm(static_cast<int16_t>(year), static_cast<int16_t>(month), jie ? 1 : 2, term.moment);
    return term;
}

}  // namespace

std::optional<CalendarMonth> ComputeCalendarMonth(int year, int month) {
    if (!InCalendarYears(year) || month < 1 || month > 12) return std::nullopt;
    ChineseCalendar calendar;
    CalendarMonth sheet;
    sheet.year = year;
    sheet.month = month;
    sheet.jie = TermOf(calendar, year, month, true);
    sheet.zhongqi = TermOf(calendar, year, month, false);
    const int64_t first = civil::DayNumber(year, month, 1);
    sheet.firstWeekday = civil::Mod(first, 7);  // Julian Day Numbers divisible by 7 fall on Mondays
    const int count = civil::DaysInMonth(year, month);
    sheet.days.reserve(count);
    for (int d = 1; d <= count; ++d) {
        CalendarDay day;
        day.day = d;
        day.weekday = civil::Mod(first + d - 1, 7);
        const YiTime solar{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(d), 0, 0};
        day.leap = calendar.SolarToLunar(solar, day.lunar) != 0;
        day.lunarName = LunarDateName(day.lunar.month, day.lunar.day, day.leap);
        // Only the day of the month is compared, which is enough because both moments carry this
        // year and month.
        if (d == sheet.jie.moment.day) day.term = sheet.jie.number;
        if (d == sheet.zhongqi.moment.day) day.term = sheet.zhongqi.number;
        sheet.days.push_back(std::move(day));
    }
    return sheet;
}

std::string DayHeadingText(const CalendarDay& day) {
    std::string text = std::to_string(day.day);
    if (day.term) (text += " ") += ChineseCalendar::SolarTermName(day.term);
    return text;
}

std::string TermMomentText(const MonthTerm& term) {
    char moment[48];
    std::snprintf(moment, sizeof moment, "%d日%d时%d分", term.moment.day, term.moment.hour, term.moment.minute);
    return std::string(ChineseCalendar::SolarTermName(term.number)) + moment;
}

}  // namespace chenglan
