/*
 * Tests the calendar sheet for one Gregorian month and the pillar memo for a moment. It covers day
 * counts and weekdays, the 1900..2050 limits, the lunar date shown under each day, the two
 * solar-term days with their moments, and the year and month pillars taken either by solar terms
 * or by lunar months. Each case table is walked in a loop, with the date streamed into the failure
 * message.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calendar/CalendarMonth.h"
#include "calendar/LunarDateName.h"
#include "calendar/MomentPillars.h"

namespace chenglan {
namespace {

// Builds a YiTime, whose fields are int16_t; hour and minute default to midnight.
YiTime T(int y, int m, int d, int h = 0, int mi = 0) {
    return YiTime{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                  static_cast<int16_t>(mi)};
}

TEST(CalendarMonth, LengthsAndWeekdaysFromMonday) {
    struct Case {
        // firstWeekday counts from Monday as 0, so Tuesday is 1 and Sunday is 6.
        int y, m, days, firstWeekday;
    } cases[] = {
        {2000, 2, 29, 1},   // a leap February, starting on a Tuesday
        {1900, 2, 28, 3},   // 1900 is no leap year
        {2023, 10, 31, 6},  // starts on a Sunday and fills six weeks
        {1900, 1, 31, 0},   // the first month of the range, a Monday
        {2050, 12, 31, 3},  // the last
    };
    for (const Case& k : cases) {
        std::optional<CalendarMonth> sheet = ComputeCalendarMonth(k.y, k.m);
        ASSERT_TRUE(sheet) << k.y << "-" << k.m;
        ASSERT_EQ(sheet->days.size(), static_cast<std::size_t>(k.days)) << k.y << "-" << k.m;
        EXPECT_EQ(sheet->firstWeekday, k.firstWeekday) << k.y << "-" << k.m;
        // The first day's own weekday must agree with the sheet's firstWeekday.
        EXPECT_EQ(sheet->days.front().weekday, k.firstWeekday);
    }
    // 2000-02-29 and 2023-10-31 were Tuesdays.
    EXPECT_EQ(ComputeCalendarMonth(2000, 2)->days[28].weekday, 1);
    // days[k] holds day k+1, so index 30 is October 31.
    EXPECT_EQ(ComputeCalendarMonth(2023, 10)->days[30].weekday, 1);
}

TEST(CalendarMonth, OutsideTheRangeThereIsNoMonth) {
    // Years before 1900 or after 2050, month numbers 0 and 13, and year 0 all give no sheet.
    for (auto [y, m] : {std::pair{1899, 12}, {2051, 1}, {2000, 0}, {2000, 13}, {0, 1}})
        EXPECT_FALSE(ComputeCalendarMonth(y, m)) << y << "-" << m;
}

TEST(CalendarMonth, LunarDateUnderEveryDay) {
    struct Case {
        int y, m, d;
        const char* name;
        bool leap;
    } cases[] =
        {
            {2033, 12, 21, "十一月三十", false},  {2033, 12, 22, "闰十一月初一", true},
            {2033, 12, 23, "闰十一月初二", true}, {2000, 2, 4, "十二月廿九", false},
            {2000, 2, 5, "正月初一", false},      {2000, 2, 14, "正月初十", false},
            {2000, 2, 15, "正月十一", false},     {2000, 2, 24, "正月二十", false},
            {2000, 2, 25, "正月廿一", false},     {2000, 1, 1, "十一月廿五", false},
            {1986, 12, 31, "十二月初一", false},  // a Gregorian month that meets three lunar months
            {2023, 4, 10, "闰二月二十", true},
        };
    for (const Case& k : cases) {
        const std::optional<CalendarMonth> month = ComputeCalendarMonth(k.y, k.m);
        ASSERT_TRUE(month) << k.y << "-" << k.m;
        // at() turns a missing day into a thrown exception and a failed test instead of a read
        // past the vector.
        const CalendarDay& day = month->days.at(k.d - 1);
        EXPECT_EQ(day.day, k.d);
        EXPECT_EQ(day.lunarName, k.name) << k.y << "-" << k.m << "-" << k.d;
        EXPECT_EQ(day.leap, k.leap) << k.y << "-" << k.m << "-" << k.d;
    }
    EXPECT_EQ(LunarMonthName(1, true), "闰正月");
    EXPECT_EQ(LunarDayName(30), "三十");
}

TEST(CalendarMonth, TermDaysAndTheirMoments) {
    struct Case {
        int y, m, jieDay, zhongDay;
        const char* jie;
        const char* zhong;
    } cases[] = {
        {2000, 2, 4, 19, "立春4日20时40分", "雨水19日16时33分"},
        {2033, 12, 7, 21, "大雪7日3时45分", "冬至21日21时46分"},
        // da-han 1979 falls seconds before midnight and rounds into the 21st
        {1979, 1, 6, 21, "小寒6日6时32分", "大寒21日0时0分"},
    };
    for (const Case& k : cases) {
        std::optional<CalendarMonth> sheet = ComputeCalendarMonth(k.y, k.m);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(TermMomentText(sheet->jie), k.jie);
        EXPECT_EQ(TermMomentText(sheet->zhongqi), k.zhong);
        for (const CalendarDay& day : sheet->days) {
            // A day carries its term number: the jie of month m is term 2m-1 and its zhongqi is
            // 2m. In February 2000, day 4 holds 3, day 19 holds 4, and every other day holds 0.
            const int expected = day.day == k.jieDay ? 2 * k.m - 1 : day.day == k.zhongDay ? 2 * k.m : 0;
            EXPECT_EQ(day.term, expected) << k.y << "-" << k.m << "-" << day.day;
        }
    }
}

TEST(MomentPillars, YearAndMonthBySolarTermsOrByLunarMonths) {
    struct Case {
        YiTime t;
        bool byTerms;
        const char* zodiac;
        const char* yearAndMonth;
    } cases[] = {
        {T(2000, 2, 4, 20, 39), true, "兔年", "己卯年\n丁丑月\n"},
        {T(2000, 2, 4, 20, 40), true, "龙年", "庚辰年\n戊寅月\n"},
        {T(2000, 2, 4, 23, 59), false, "兔年", "己卯年\n丁丑月\n"},  // lunar 1999-12-29 all day
        {T(2000, 2, 5, 0, 0), false, "龙年", "庚辰年\n戊寅月\n"},
        // a leap second month counts as the second month; by the terms it is already past qing-ming
        {T(2023, 4, 10, 12, 0), false, "兔年", "癸卯年\n乙卯月\n"},
        {T(2023, 4, 10, 12, 0), true, "兔年", "癸卯年\n丙辰月\n"},
    };
    // By terms, the year turns at 立春 to the minute, 2000-02-04 20:40. By lunar months it turns at
    // the lunar new year, 2000-02-05 0:00, so 23:59 on the 4th still belongs to the old year.
    for (const Case& k : cases) {
        std::optional<MomentPillars> shown = DescribePillars(k.t, k.byTerms);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->zodiac, k.zodiac);
        // The first 14 bytes are the year and month lines, seven bytes each: three double-byte
        // characters and a newline.
        EXPECT_EQ(shown->memo.substr(0, 14), k.yearAndMonth) << k.t.year << "-" << k.t.month << "-" << k.t.day;
    }
    // The full memo has four lines, and the last one has no trailing newline.
    EXPECT_EQ(DescribePillars(T(2000, 2, 5, 12, 0), true)->memo, "庚辰年\n戊寅月\n癸巳日\n戊午时");
    // From 23:00 the day and hour pillars belong to the next day.
    EXPECT_EQ(DescribePillars(T(2000, 2, 4, 23, 0), true)->memo.substr(14), "癸巳日\n壬子时");
}

TEST(MomentPillars, NoPillarsForAMomentThatDoesNotExist) {
    // A nonexistent date, a day outside 1900..2050, hour 24 and minute 60 all give no pillars.
    for (const YiTime& t : {T(2001, 2, 29), T(1899, 12, 31), T(2051, 1, 1), T(2000, 1, 1, 24, 0), T(2000, 1, 1, 0, 60)})
        EXPECT_FALSE(DescribePillars(t, true)) << t.year << "-" << t.month << "-" << t.day << " " << t.hour;
}

}  // namespace
}  // namespace chenglan
