#include <gtest/gtest.h>

#include <string>

#include "calendar/ChineseCalendar.h"
#include "calendar/CivilDate.h"

namespace chenglan {
namespace {

YiTime T(int y, int m, int d, int h = 0, int mi = 0) {
    return YiTime{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                  static_cast<int16_t>(mi)};
}

std::string Text(const YiTime& t) {
    char s[40];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return s;
}

struct Lunar {
    int year, month, day, leap;
};

Lunar ToLunar(int y, int m, int d) {
    ChineseCalendar c;
    YiTime l;
    int leap = c.SolarToLunar(T(y, m, d), l);
    return Lunar{l.year, l.month, l.day, leap};
}

TEST(SolarTerms, TellingRowsAndKnownMoments) {
    EXPECT_EQ(SolarTermTable[0][0], 0x86741046u);
    EXPECT_EQ(SolarTermTable[100][1], 0x8613A284u);
    EXPECT_EQ(SolarTermTable[150][11], 0x9C16A8C7u);
    ChineseCalendar c;
    YiTime t;
    struct Case {
        int y, m, jie;
        const char* moment;
    } cases[] = {
        {2000, 2, 1, "2000-02-04 20:40"},
        {2000, 2, 2, "2000-02-19 16:33"},
        {1900, 1, 1, "1900-01-06 02:04"},
        {1900, 1, 2, "1900-01-20 19:33"},
        {2050, 12, 1, "2050-12-07 06:42"},
        {2050, 12, 0, "2050-12-22 00:39"},
        // Close to midnight: the moment decides the day by seconds. 1979's da-han falls at
        // 23:59:56 on the 20th and rounds to 00:00 on the 21st; 2021's dong-zhi at 23:59:17.
        {1979, 1, 2, "1979-01-21 00:00"},
        {2021, 12, 2, "2021-12-21 23:59"},
        {1951, 12, 2, "1951-12-23 00:00"},
        {2008, 5, 2, "2008-05-21 00:01"},
        {1984, 7, 2, "1984-07-22 23:58"},
    };
    for (const Case& k : cases) {
        c.GetSolarTerm(static_cast<int16_t>(k.y), static_cast<int16_t>(k.m), static_cast<int16_t>(k.jie), t);
        EXPECT_EQ(Text(t), k.moment);
    }
}

TEST(SolarTerms, EveryMonthHoldsItsTwoTermsInOrder) {
    ChineseCalendar c;
    for (int y = kCalendarFirstYear; y <= kCalendarLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            YiTime jie, zhong;
            c.GetSolarTerm(static_cast<int16_t>(y), static_cast<int16_t>(m), 1, jie);
            c.GetSolarTerm(static_cast<int16_t>(y), static_cast<int16_t>(m), 2, zhong);
            ASSERT_TRUE(jie.day >= 3 && jie.day <= 9) << Text(jie);
            ASSERT_TRUE(zhong.day >= 18 && zhong.day <= 24) << Text(zhong);
            ASSERT_LT(jie.hour, 24);
            ASSERT_LT(zhong.minute, 60);
            // The two terms lie about 15 days apart (14.7 to 15.8).
            double gap = c.DateToJulianDay(zhong) - c.DateToJulianDay(jie);
            ASSERT_TRUE(gap > 14.5 && gap < 16.0) << Text(jie);
        }
    }
}

TEST(LunarCalendar, TellingRows) {
    EXPECT_EQ(SolarToLunarTable[100][0], 0x5826u);
    EXPECT_EQ(LunarToSolarTable[133][10], 0xCA352995u);
}

TEST(LunarCalendar, KnownDates) {
    struct Case {
        int y, m, d;
        Lunar lunar;
    } cases[] = {
        {2000, 2, 5, {2000, 1, 1, 0}},
        {2000, 2, 4, {1999, 12, 29, 0}},
        {2000, 1, 1, {1999, 11, 25, 0}},
        {2000, 1, 6, {1999, 11, 30, 0}},
        {2000, 1, 7, {1999, 12, 1, 0}},
        {2033, 12, 22, {2033, 11, 1, 1}},
        {2033, 11, 22, {2033, 11, 1, 0}},
        {2034, 1, 20, {2033, 12, 1, 0}},
        {1986, 12, 31, {1986, 12, 1, 0}},
        {1984, 5, 31, {1984, 5, 1, 0}},
        {1900, 1, 1, {1899, 12, 1, 0}},
        {1900, 1, 31, {1900, 1, 1, 0}},
        {2050, 12, 31, {2050, 11, 18, 0}},
        {2024, 2, 10, {2024, 1, 1, 0}},
        {2025, 1, 29, {2025, 1, 1, 0}},
        {1949, 1, 29, {1949, 1, 1, 0}},
        {2020, 5, 23, {2020, 4, 1, 1}},
        {2023, 3, 22, {2023, 2, 1, 1}},
        {2017, 7, 23, {2017, 6, 1, 1}},
        {2014, 10, 24, {2014, 9, 1, 1}},
        // Months that meet three lunar months: the last day starts the third one.
        {2000, 7, 1, {2000, 5, 30, 0}},
        {2000, 7, 2, {2000, 6, 1, 0}},
        {2000, 7, 31, {2000, 7, 1, 0}},
        {1902, 10, 31, {1902, 10, 1, 0}},
        {1938, 1, 31, {1938, 1, 1, 0}},
        {1957, 3, 31, {1957, 3, 1, 0}},
        // New moons a few minutes from midnight: 2018-11-08 00:02 and 1924-03-05 23:57 (UTC+8).
        {2018, 11, 8, {2018, 10, 1, 0}},
        {2018, 11, 7, {2018, 9, 30, 0}},
        {1924, 3, 5, {1924, 2, 1, 0}},
        // 1912-1928 in Beijing mean time: these new moons fell just after midnight in UTC+8.
        {1914, 11, 17, {1914, 10, 1, 0}},
        {1916, 2, 3, {1916, 1, 1, 0}},
        {1920, 11, 10, {1920, 10, 1, 0}},
    };
    for (const Case& k : cases) {
        Lunar l = ToLunar(k.y, k.m, k.d);
        EXPECT_EQ(l.year, k.lunar.year) << k.y << "-" << k.m << "-" << k.d;
        EXPECT_EQ(l.month, k.lunar.month) << k.y << "-" << k.m << "-" << k.d;
        EXPECT_EQ(l.day, k.lunar.day) << k.y << "-" << k.m << "-" << k.d;
        EXPECT_EQ(l.leap, k.lunar.leap) << k.y << "-" << k.m << "-" << k.d;
    }
    // Hour and minute travel unchanged.
    ChineseCalendar c;
    YiTime l;
    c.SolarToLunar(T(2000, 2, 5, 13, 45), l);
    EXPECT_EQ(l.hour, 13);
    EXPECT_EQ(l.minute, 45);
}

TEST(LunarCalendar, LunarToSolarAndItsRefusals) {
    ChineseCalendar c;
    struct Case {
        YiTime lunar;
        int leap;
        int result;
        const char* out;
        const char* message;
    } cases[] = {
        {T(2033, 11, 1, 8, 30), 1, 1, "2033-12-22 08:30", ""},
        {T(2033, 11, 1), 0, 1, "2033-11-22 00:00", ""},
        {T(1938, 1, 30), 0, 1, "1938-03-01 00:00", ""},
        {T(1957, 1, 30), 0, 1, "1957-03-01 00:00", ""},
        {T(1984, 5, 1), 0, 1, "1984-05-31 00:00", ""},
        {T(1984, 5, 2), 0, 1, "1984-06-01 00:00", ""},
        {T(1986, 12, 1), 0, 1, "1986-12-31 00:00", ""},
        {T(2050, 12, 29), 0, 1, "2051-02-10 00:00", ""},
        {T(2000, 1, 1), 1, 0, "", "此年没有闰1月,请重新确定月份！"},
        {T(2000, 12, 1), 1, 0, "", "此年没有闰12月,请重新确定月份！"},
        {T(2000, 1, 31), 0, 0, "", "不存在这个日期,请重新输入！"},
        {T(2000, 6, 30), 0, 0, "", "不存在这个日期,请重新输入！"},   // a 29-day month
        {T(2033, 11, 30), 1, 0, "", "不存在这个日期,请重新输入！"},  // leap 11 of 2033 has 29 days
        {T(2000, 1, 0), 0, 0, "", "不存在这个日期,请重新输入！"},
        {T(2051, 1, 1), 0, 0, "", "不存在这个日期,请重新输入！"},
        {T(2000, 13, 1), 0, 0, "", "不存在这个日期,请重新输入！"},
    };
    for (const Case& k : cases) {
        YiTime g;
        std::string message;
        int16_t result = c.LunarToSolar(k.lunar, static_cast<int16_t>(k.leap), g, message);
        EXPECT_EQ(result, k.result) << Text(k.lunar);
        if (k.result) {
            EXPECT_EQ(Text(g), k.out);
        } else {
            EXPECT_EQ(message, k.message) << Text(k.lunar);
        }
    }
}

TEST(LunarCalendar, OutOfRangeYearsAreHandledWithoutReadingPastTheTables) {
    ChineseCalendar c;
    YiTime l;
    EXPECT_EQ(c.SolarToLunar(T(1899, 12, 31), l), 0);
    EXPECT_EQ(l.year, 0);
    EXPECT_EQ(c.SolarToLunar(T(2051, 1, 1), l), 0);
    YiTime term;
    c.GetSolarTerm(2051, 1, 1, term);
    EXPECT_EQ(term.day, 0);
}

// Every Gregorian day of the range goes to a lunar date and back (but January 1900, in the lunar
// year 1899); the lunar dates run on day by day, starting a month only after day 29 or 30.
TEST(LunarCalendar, WholeRangeRoundTrip) {
    ChineseCalendar c;
    Lunar previous{0, 0, 0, 0};
    int months = 0;
    for (int64_t jdn = civil::DayNumber(1900, 1, 1); jdn <= civil::DayNumber(2050, 12, 31); ++jdn) {
        civil::Date d = civil::DateOf(jdn);
        YiTime solar = T(d.year, d.month, d.day, 9, 15), lunar, back;
        int16_t leap = c.SolarToLunar(solar, lunar);
        std::string message;
        if (lunar.year >= kCalendarFirstYear) {
            ASSERT_EQ(c.LunarToSolar(lunar, leap, back, message), 1) << Text(solar) << " " << message;
            ASSERT_EQ(Text(back), Text(solar));
        }
        if (lunar.day == 1) {
            ++months;
            if (previous.year != 0) {
                ASSERT_TRUE(previous.day == 29 || previous.day == 30) << Text(solar);
            }
            // A leap month repeats the number of the month before it; otherwise numbers go on.
            if (leap) {
                ASSERT_EQ(lunar.month, previous.month) << Text(solar);
            } else if (previous.year != 0) {
                ASSERT_EQ(lunar.month, previous.month % 12 + 1) << Text(solar);
                ASSERT_EQ(lunar.year, previous.year + (lunar.month == 1 ? 1 : 0)) << Text(solar);
            }
        } else {
            ASSERT_EQ(lunar.day, previous.day + 1) << Text(solar);
            ASSERT_EQ(lunar.month, previous.month) << Text(solar);
            ASSERT_EQ(leap, previous.leap) << Text(solar);
        }
        previous = Lunar{lunar.year, lunar.month, lunar.day, leap};
    }
    // 55152 days of mean lunations of 29.5306 days.
    EXPECT_NEAR(months, 55152 / 29.5306, 1.0);
}

// Every lunar day of the lunar years 1900-2050 goes to a Gregorian date and back (but those of
// 2051); only day 30 of 29-day months and leap months that do not exist are refused.
TEST(LunarCalendar, EveryLunarDayComesBack) {
    ChineseCalendar c;
    int leapMonths = 0;
    for (int y = kCalendarFirstYear; y <= kCalendarLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int leap = 0; leap <= 1; ++leap) {
                for (int d = 1; d <= 30; ++d) {
                    YiTime lunar = T(y, m, d), g, again;
                    std::string message;
                    if (!c.LunarToSolar(lunar, static_cast<int16_t>(leap), g, message)) {
                        ASSERT_TRUE(d == 30 || (leap && d == 1)) << y << "/" << m << "/" << d << " " << leap;
                        break;
                    }
                    if (leap && d == 1) ++leapMonths;
                    if (g.year > kCalendarLastYear) continue;
                    int16_t backLeap = c.SolarToLunar(g, again);
                    ASSERT_EQ(Text(again), Text(lunar)) << leap;
                    ASSERT_EQ(backLeap, leap) << Text(lunar);
                }
            }
        }
    }
    // Seven leap months in nineteen years.
    EXPECT_NEAR(leapMonths, 151 * 7 / 19.0, 1.0);
}

TEST(FourPillars, AroundLiChunAndTheNewYear) {
    ChineseCalendar c;
    auto names = [&](const GanZhiSet& g) {
        return ChineseCalendar::GanZhiName(g.year) + ChineseCalendar::GanZhiName(g.month) +
               ChineseCalendar::GanZhiName(g.day) + ChineseCalendar::GanZhiName(g.hour);
    };
    EXPECT_EQ(names(c.FourPillars(T(2000, 1, 1, 12, 0))), "己卯丙子戊午戊午");
    GanZhiSet before = c.FourPillars(T(2000, 2, 4, 20, 39));
    GanZhiSet after = c.FourPillars(T(2000, 2, 4, 20, 40));
    EXPECT_EQ(ChineseCalendar::GanZhiName(before.year) + ChineseCalendar::GanZhiName(before.month), "己卯丁丑");
    EXPECT_EQ(ChineseCalendar::GanZhiName(after.year) + ChineseCalendar::GanZhiName(after.month), "庚辰戊寅");
    // The month changes at each month's jie, to the minute (jing-zhe 2000-03-05 14:43).
    EXPECT_EQ(ChineseCalendar::GanZhiName(c.FourPillars(T(2000, 3, 5, 14, 42)).month), "戊寅");
    EXPECT_EQ(ChineseCalendar::GanZhiName(c.FourPillars(T(2000, 3, 5, 14, 43)).month), "己卯");
    // Xiao-han starts the chou month, still in the old year.
    EXPECT_EQ(ChineseCalendar::GanZhiName(c.FourPillars(T(2000, 1, 6, 12, 0)).month), "丁丑");
    // Without solar-term months: the lunar date of the day decides, all day long.
    for (int h : {0, 20, 23}) {
        GanZhiSet l = c.FourPillarsByLunarMonth(T(2000, 2, 4, h, 59));
        EXPECT_EQ(ChineseCalendar::GanZhiName(l.year) + ChineseCalendar::GanZhiName(l.month), "己卯丁丑") << h;
        GanZhiSet n = c.FourPillarsByLunarMonth(T(2000, 2, 5, h, 0));
        EXPECT_EQ(ChineseCalendar::GanZhiName(n.year) + ChineseCalendar::GanZhiName(n.month), "庚辰戊寅") << h;
    }
    // A leap month counts as the month of its number (leap 4 of 2020 is a si month: xin-si).
    EXPECT_EQ(ChineseCalendar::GanZhiName(c.FourPillarsByLunarMonth(T(2020, 5, 23, 12, 0)).month), "辛巳");
    EXPECT_EQ(c.FourPillarsByLunarMonth(T(2020, 5, 23, 23, 0)).day, c.FourPillars(T(2020, 5, 23, 23, 0)).day);
}

}  // namespace
}  // namespace chenglan
