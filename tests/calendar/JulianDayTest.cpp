/*
 * Tests ChineseCalendar's Julian-day conversion, day stepping, date validation, sexagenary indices
 * and names, Chinese numerals, and the day and hour pillars. The Julian days are the astronomical
 * kind, which start at noon, so midnight carries the fraction .5.
 */
#include <gtest/gtest.h>

#include "calendar/ChineseCalendar.h"

namespace chenglan {
namespace {

YiTime T(int y, int m, int d, int h = 0, int mi = 0) {
    return YiTime{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                  static_cast<int16_t>(mi)};
}

// Compares all five fields so that a failure names the one that differs.
void ExpectTime(const YiTime& t, int y, int m, int d, int h, int mi) {
    EXPECT_EQ(t.year, y);
    EXPECT_EQ(t.month, m);
    EXPECT_EQ(t.day, d);
    EXPECT_EQ(t.hour, h);
    EXPECT_EQ(t.minute, mi);
}

TEST(JulianDay, KnownDaysAndInverse) {
    ChineseCalendar c;
    // These are known astronomical Julian days: 2000-01-01 00:00 is 2451544.5, the first Gregorian
    // day 1582-10-15 is 2299160.5, and 1900-01-01 at noon is a whole number.
    EXPECT_DOUBLE_EQ(c.DateToJulianDay(T(2000, 1, 1)), 2451544.5);
    EXPECT_DOUBLE_EQ(c.DateToJulianDay(T(1582, 10, 15)), 2299160.5);
    EXPECT_DOUBLE_EQ(c.DateToJulianDay(T(1900, 1, 1, 12)), 2415021.0);
    YiTime t;
    c.JulianDayToDate(2451544.5, t);
    ExpectTime(t, 2000, 1, 1, 0, 0);
    // A round trip at noon on March 1 checks the month boundary that follows February.
    c.JulianDayToDate(c.DateToJulianDay(T(1900, 3, 1, 12)), t);
    ExpectTime(t, 1900, 3, 1, 12, 0);
}

TEST(JulianDay, EveryMinuteOfADayAndEveryDayRoundTrip) {
    // Flooring the day fraction would give many of these back a minute early (23:04 -> 23:03).
    ChineseCalendar c;
    YiTime t;
    for (int minute = 0; minute < 1440; ++minute) {
        YiTime in = T(2023, 7, 14, minute / 60, minute % 60);
        // Every minute of one day, converted to a Julian day and back, must give the same minute.
        c.JulianDayToDate(c.DateToJulianDay(in), t);
        ExpectTime(t, 2023, 7, 14, minute / 60, minute % 60);
    }
    YiTime day = T(1583, 1, 1, 23, 4);
    // Runs from 1583 to 2100-12-31, the last valid year. The year limit is what stops the loop,
    // since about 518 years is some 189,000 days, under the 200000 cap.
    for (int i = 0; i < 200000 && day.year <= 2100; ++i) {
        YiTime back;
        c.JulianDayToDate(c.DateToJulianDay(day), back);
        // The date read back must name the same Julian day and must pass IsValidDate.
        ASSERT_EQ(c.DateToJulianDay(back), c.DateToJulianDay(day)) << day.year << "-" << day.month << "-" << day.day;
        ASSERT_EQ(c.IsValidDate(back), 1);
        c.NextDay(day);
        // NextDay must leave the time of day untouched.
        ASSERT_EQ(day.hour, 23);
        ASSERT_EQ(day.minute, 4);
    }
}

TEST(JulianDay, NextDayCrossesMonthsAndYearsKeepingTheTime) {
    ChineseCalendar c;
    struct Case {
        YiTime in;
        YiTime out;
    } cases[] = {
        {T(1900, 2, 28, 7, 30), T(1900, 3, 1, 7, 30)},   {T(2000, 2, 28, 0, 0), T(2000, 2, 29, 0, 0)},
        {T(2000, 2, 29, 23, 59), T(2000, 3, 1, 23, 59)}, {T(2050, 12, 31, 23, 0), T(2051, 1, 1, 23, 0)},
        {T(1999, 12, 31, 23, 4), T(2000, 1, 1, 23, 4)},
    };
    // The cases cross a non-leap February (1900), a leap February (2000), a year end, and
    // 2050-12-31 into 2051, which shows NextDay is not held to the lunar range.
    for (auto& k : cases) {
        YiTime t = k.in;
        c.NextDay(t);
        ExpectTime(t, k.out.year, k.out.month, k.out.day, k.out.hour, k.out.minute);
    }
}

TEST(ValidDate, MonthLengthsAndYearLimits) {
    ChineseCalendar c;
    struct Case {
        YiTime t;
        int valid;
    } cases[] = {
        {T(1900, 2, 29), 0}, {T(2000, 2, 29), 1},  {T(2004, 2, 29), 1},  {T(2001, 2, 29), 0}, {T(2001, 2, 28), 1},
        {T(2001, 4, 31), 0}, {T(2001, 4, 30), 1},  {T(2001, 12, 31), 1}, {T(2101, 1, 1), 0},  {T(2100, 1, 1), 1},
        {T(-849, 1, 1), 1},  {T(-850, 12, 31), 0}, {T(2001, 1, 0), 0},   {T(2001, 13, 1), 0}, {T(2001, 0, 1), 0},
    };
    // IsValidDate returns 1 or 0; years run from -849 to 2100, 1900 has no February 29, and 2000
    // has one.
    for (auto& k : cases) EXPECT_EQ(c.IsValidDate(k.t), k.valid) << k.t.year << "-" << k.t.month << "-" << k.t.day;
}

TEST(GanZhi, CombineAndNames) {
    ChineseCalendar c;
    // Indices run 0..59, where 0 is the last pair 癸亥 and 1 the first, 甲子. Stem i%10 and branch
    // i%12 pick out pair i, so stem 1 with branch 11 gives 11.
    EXPECT_EQ(c.CombineGanZhi(0, 0), 0);
    EXPECT_EQ(c.CombineGanZhi(1, 1), 1);
    EXPECT_EQ(c.CombineGanZhi(3, 3), 3);
    EXPECT_EQ(c.CombineGanZhi(1, 11), 11);
    // Every index comes back from its own stem and branch.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(c.CombineGanZhi(i % 10, i % 12), i);
    EXPECT_EQ(ChineseCalendar::GanZhiName(1), "甲子");
    EXPECT_EQ(ChineseCalendar::GanZhiName(0), "癸亥");
    EXPECT_EQ(ChineseCalendar::GanZhiName(55), "戊午");
    // A negative stem wraps around: -1 names the same stem as 9, which is 壬.
    EXPECT_EQ(ChineseCalendar::StemName(-1), "壬");
    EXPECT_EQ(std::string(StemNames[1]), "甲");
    // Entry 9 begins at byte 27 and branch entry 11 at byte 33.
    EXPECT_EQ(std::string(&StemNames[0][0] + 3 * 9), "壬");  // entry i at byte 3i
    EXPECT_EQ(std::string(&BranchNames[0][0] + 3 * 11), "戌");
    EXPECT_EQ(ChineseCalendar::SolarTermName(1), "小寒");
    EXPECT_EQ(ChineseCalendar::SolarTermName(24), "冬至");
    // Terms are numbered 1..24; 25 gives an empty name.
    EXPECT_EQ(ChineseCalendar::SolarTermName(25), "");
}

TEST(GanZhi, ChineseNumerals) {
    ChineseCalendar c;
    // Numbers 21..29 use 廿; index 0 is not used.
    const char* expected[31] = {"",     "一",   "二",   "三",   "四",   "五",   "六",   "七",   "八",   "九",   "十",
                                "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十", "廿一",
                                "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(std::string(c.ChineseNumeral(static_cast<int16_t>(n))), expected[n]);
    // Out of range: the buffer stays as the last call left it.
    c.ChineseNumeral(25);
    // 31 and 0 are out of range, so both return the buffer left by the earlier call with 25.
    EXPECT_EQ(std::string(c.ChineseNumeral(31)), "廿五");
    EXPECT_EQ(std::string(c.ChineseNumeral(0)), "廿五");
}

TEST(GanZhi, DayAndHourPillars) {
    ChineseCalendar c;
    // 2000-01-01 is wu-wu (55); 1583-01-01 ren-chen (29).
    EXPECT_EQ(c.FourPillars(T(2000, 1, 1, 12)).day, 55);
    EXPECT_EQ(c.FourPillars(T(1583, 1, 1, 12)).day, 29);
    EXPECT_EQ(c.FourPillars(T(2000, 1, 1, 12)).hour, 55);  // wu day, wu hour: wu-wu
    // 23:00 belongs to the next day: its day pillar and its zi hour (wu day -> ji-wei day,
    // zi hour of a ji day is jia-zi).
    GanZhiSet late = c.FourPillars(T(2000, 1, 1, 23, 0));
    // 23:00 already takes the next day's pillar, 56 (己未), and that day's zi hour, 甲子 (1).
    EXPECT_EQ(late.day, 56);
    EXPECT_EQ(late.hour, 1);
    GanZhiSet early = c.FourPillars(T(2000, 1, 2, 0, 30));
    EXPECT_EQ(early.day, 56);
    EXPECT_EQ(early.hour, 1);
    // A gui day (index 10 mod 10 = 0): zi hour is ren-zi (49).
    GanZhiSet gui = c.FourPillars(T(2000, 1, 6, 0, 30));
    EXPECT_EQ(gui.day % 10, 0);
    // 2000-01-06 is five days after index 55, so it is index 0, a gui day; its zi hour 壬子 is 49,
    // since 49%10=9 gives 壬 and 49%12=1 gives 子.
    EXPECT_EQ(gui.hour, 49);
    // Hour branches change on the odd hours.
    int branches[24];
    for (int h = 0; h < 24; ++h) branches[h] = c.FourPillars(T(2000, 1, 1, h, 0)).hour % 12;
    for (int h = 1; h < 23; h += 2) {
        EXPECT_EQ(branches[h], branches[h + 1]) << h;
        // Each branch covers an odd hour and the even hour after it: at h=1 the formula gives 2,
        // 丑, for 1:00 to 2:59, and at h=21 it gives 0, 亥.
        EXPECT_EQ(branches[h], ((h + 1) / 2 + 1) % 12) << h;
    }
    // 23:00 and 0:00 both fall in the zi hour, branch 1.
    EXPECT_EQ(branches[0], 1);
    EXPECT_EQ(branches[23], 1);
}

}  // namespace
}  // namespace chenglan
