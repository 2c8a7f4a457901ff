#include <gtest/gtest.h>

#include "casting/TimeCast.h"
#include "engine/Hexagrams.h"

namespace chenglan {
namespace {

const std::string kTable = std::string(CHENGLAN_SOURCE_DIR) + "/dat/hzlen.dat";

TimeCastSettings At(int year, int month, int day, int hour, int minute) {
    TimeCastSettings s;
    s.year = static_cast<std::int16_t>(year);
    s.month = static_cast<std::int16_t>(month);
    s.day = static_cast<std::int16_t>(day);
    s.hour = static_cast<std::int16_t>(hour);
    s.minute = static_cast<std::int16_t>(minute);
    return s;
}

TimeCastSettings Lunar(int year, int month, int day, bool leap) {
    TimeCastSettings s = At(year, month, day, 12, 0);
    s.lunarInput = 1;
    s.leapMonth = leap ? 1 : 0;
    return s;
}

TEST(TimeCast, HourNumbers) {
    const int hours[] = {23, 0, 1, 2, 3, 11, 12, 21, 22};
    const int numbers[] = {1, 1, 2, 2, 3, 7, 7, 12, 12};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(HourNumber(hours[i]), numbers[i]) << hours[i];
    EXPECT_EQ(HourListItem(0), "0时子");
    EXPECT_EQ(HourListItem(1), "1时丑");
    EXPECT_EQ(HourListItem(12), "12时午");
    EXPECT_EQ(HourListItem(21), "21时亥");
    EXPECT_EQ(HourListItem(23), "23时子");
}

TEST(TimeCast, SpringFestival2000AndItsAdditions) {
    Checked<TimeCastResult> r = CastByTime(At(2000, 2, 5, 12, 0), false, kTable);
    ASSERT_TRUE(r.ok()) << r.refusal.message;
    EXPECT_EQ(r.value.date.yearIndex, 17);  // 庚辰
    EXPECT_EQ(r.value.date.monthNumber, 1);
    EXPECT_EQ(r.value.date.lunarDay, 1);
    EXPECT_EQ(r.value.date.hint, "公：2000-2-5 12:0，农：庚辰年寅月1日");
    EXPECT_EQ(r.value.cast.mainLines, "122232");     // 艮 over 坎, second line moving
    EXPECT_EQ(r.value.cast.changedLines, "122222");  // 艮 over 坤
    EXPECT_EQ(r.value.kind, 0);

    TimeCastSettings plus5 = At(2000, 2, 5, 12, 0);
    plus5.addKind = AddKind::Number;
    plus5.addText = "5";
    r = CastByTime(plus5, false, kTable);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.cast.mainLines, "122123");  // t = 19: lower 离, first line moving
    EXPECT_EQ(r.value.addition, 5);

    TimeCastSettings plusChar = At(2000, 2, 5, 12, 0);
    plusChar.addKind = AddKind::Character;
    plusChar.addText = "爻";  // 4 strokes: t = 18, lower 兑, sixth line moving
    r = CastByTime(plusChar, false, kTable);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.addition, 4);
    EXPECT_EQ(r.value.cast.mainLines, "322211");
}

TEST(TimeCast, AdditionsAreChecked) {
    struct Case {
        AddKind kind;
        const char* text;
        const char* message;
        const char* caption;
        bool clear;
    };
    const Case cases[] = {
        {AddKind::Number, "0", "请输入1至999之间的数", "提示", true},
        {AddKind::Number, "-3", "请输入1至999之间的数", "提示", true},
        {AddKind::Number, "abc", "请输入1至999之间的数", "提示", true},
        {AddKind::Number, "1000", "请输入1至999之间的数", "提示", true},
        {AddKind::Character, "a", "请输入一个汉字。", "提示", false},
        {AddKind::Character, "爻爻", "请输入一个汉字。", "提示", false},
        {AddKind::Character, "ab", "请输入一个汉字。", "无效", true},
        {AddKind::Character, "、", "找不到“、”这个汉字的笔划", "找不到", false},
    };
    for (const Case& c : cases) {
        TimeCastSettings s = At(2000, 2, 5, 12, 0);
        s.addKind = c.kind;
        s.addText = c.text;
        Checked<TimeCastResult> r = CastByTime(s, false, kTable);
        EXPECT_EQ(r.refusal.message, c.message) << c.text;
        EXPECT_EQ(r.refusal.caption, c.caption) << c.text;
        EXPECT_EQ(r.refusal.clearInput, c.clear) << c.text;
    }
    TimeCastSettings s = At(2000, 2, 5, 12, 0);
    s.addKind = AddKind::Number;
    s.addText = "999";
    EXPECT_TRUE(CastByTime(s, false, kTable).ok());
}

TEST(TimeCast, AtElevenAtNightTheDayMovesButTheYearDoesNot) {
    // 23:30 on 2000-02-05: lunar day 2 (of the next day), hour 子.
    Checked<WorkingDate> d = ComputeWorkingDate(At(2000, 2, 5, 23, 30), false);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.value.lunarDay, 2);
    EXPECT_EQ(d.value.hint, "公：2000-2-6 23:30，农：庚辰年寅月2日");
    EXPECT_EQ(d.value.gregorian.day, 5);  // the result keeps the entered day
    // 立春 2001 falls in the small hours of 02-04: at 23:30 on 02-03 the year is still 庚辰 and the
    // month 丑, while the day is already lunar 12 of 辛巳's first month.
    d = ComputeWorkingDate(At(2001, 2, 3, 23, 30), false);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.value.yearIndex, 17);
    EXPECT_EQ(d.value.monthNumber, 12);
    EXPECT_EQ(d.value.hint, "公：2001-2-4 23:30，农：庚辰年丑月12日");
}

TEST(TimeCast, MonthNumberByJieOrByLunarMonth) {
    // 2020-06-10 lies after 芒种 (month 5 by 节) in the leap fourth lunar month.
    Checked<WorkingDate> byJie = ComputeWorkingDate(At(2020, 6, 10, 12, 0), false);
    Checked<WorkingDate> byLunar = ComputeWorkingDate(At(2020, 6, 10, 12, 0), true);
    ASSERT_TRUE(byJie.ok() && byLunar.ok());
    EXPECT_EQ(byJie.value.monthNumber, 5);
    EXPECT_EQ(byLunar.value.monthNumber, 4);
    EXPECT_EQ(byLunar.value.lunarDay, 19);
    // 小寒 starts month 12; before it is month 11.
    EXPECT_EQ(ComputeWorkingDate(At(2021, 1, 10, 12, 0), false).value.monthNumber, 12);
    EXPECT_EQ(ComputeWorkingDate(At(2021, 1, 2, 12, 0), false).value.monthNumber, 11);

    // The same day entered as a lunar date, with and without the leap flag.
    Checked<WorkingDate> leap = ComputeWorkingDate(Lunar(2020, 4, 19, true), true);
    ASSERT_TRUE(leap.ok());
    EXPECT_EQ(leap.value.gregorian.month, 6);
    EXPECT_EQ(leap.value.gregorian.day, 10);
    Checked<WorkingDate> plain = ComputeWorkingDate(Lunar(2020, 4, 19, false), true);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value.gregorian.month, 5);
    EXPECT_EQ(plain.value.gregorian.day, 11);
}

TEST(TimeCast, DatesOutsideTheRangeOrThatDoNotExist) {
    struct Case {
        TimeCastSettings settings;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {At(1899, 12, 31, 12, 0), "起卦年份在 1900-2050之间,请重新输入！", "时间错误"},
        {At(2051, 1, 1, 12, 0), "起卦年份在 1900-2050之间,请重新输入！", "时间错误"},
        {At(2001, 2, 29, 12, 0), "不存在这个日期", "错误"},
        {At(2050, 12, 31, 23, 30), "时间越界，年份在1900-2050之间", "错误"},
        {Lunar(2050, 12, 15, false), "时间越界，年份在1900-2050之间", "错误"},
    };
    for (const Case& c : cases) {
        Checked<WorkingDate> d = ComputeWorkingDate(c.settings, false);
        EXPECT_EQ(d.refusal.message, c.message) << c.settings.year << "-" << c.settings.month;
        EXPECT_EQ(d.refusal.caption, c.caption);
    }
    // A leap month the year does not have: the calendar's own message.
    Checked<WorkingDate> d = ComputeWorkingDate(Lunar(2021, 4, 1, true), false);
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.refusal.caption, "错误");
    EXPECT_TRUE(ComputeWorkingDate(At(2050, 12, 31, 22, 59), false).ok());
    EXPECT_TRUE(ComputeWorkingDate(At(1900, 1, 31, 0, 0), false).ok());
}

TEST(TimeCast, LifetimeCountsTheYearByStemOrBranch) {
    struct Case {
        int year;  // a moment well after 立春 of that year
        bool byBranch;
        int yearNumber;
    };
    const Case cases[] = {
        {1984, false, 1},   // 甲子: 甲 = 1
        {1993, false, 10},  // 癸酉: 癸 = 10, not 0
        {1995, true, 12},   // 乙亥: 亥 = 12, not 0
        {1984, true, 1},    // 子 = 1
    };
    for (const Case& c : cases) {
        TimeCastSettings s = At(c.year, 6, 15, 8, 0);
        s.byBranch = c.byBranch ? 1 : 0;
        Checked<TimeCastResult> r = CastLifetime(s, false);
        ASSERT_TRUE(r.ok()) << c.year;
        const WorkingDate& d = r.value.date;
        const int upper = c.yearNumber + d.monthNumber + d.lunarDay;
        const int lower = upper + HourNumber(8);
        EXPECT_EQ(r.value.cast.mainLines,
                  CastWithMovingLine(TrigramOfCount(upper), TrigramOfCount(lower), MovingLineOfCount(lower)).mainLines)
            << c.year;
        EXPECT_EQ(r.value.kind, 1);
    }
    // By branch the lifetime cast is the time cast without addition.
    TimeCastSettings s = At(1995, 6, 15, 8, 0);
    s.byBranch = 1;
    s.addKind = AddKind::Number;  // ignored by the lifetime cast
    s.addText = "0";
    TimeCastSettings plain = s;
    plain.addKind = AddKind::None;
    EXPECT_EQ(CastLifetime(s, false).value.cast.mainLines, CastByTime(plain, false, kTable).value.cast.mainLines);
}

}  // namespace
}  // namespace chenglan
