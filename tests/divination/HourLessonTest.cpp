#include <gtest/gtest.h>

#include <string>

#include "divination/HourLesson.h"
#include "text/TextIds.h"

namespace chenglan {
namespace {

TEST(HourLesson, MonthDayAndDoubleHourDrawTheLesson) {
    struct Case {
        int month, day, hour;
        const char* lesson;
        int textId;
    };
    const Case cases[] = {
        {0, 0, 0, "大安", 6700},    {0, 0, 1, "留连", 6701},     // 丑 begins at hour 1
        {0, 0, 2, "留连", 6701},                                 // and holds through hour 2
        {0, 0, 4, "速喜", 6702},                                 // 寅
        {0, 5, 0, "空亡", 6705},                                 // lesson 0 reads the last entry
        {11, 29, 23, "小吉", 6704},                              // hour 23 counts as 子, like hour 0
        {11, 29, 0, "小吉", 6704},  {11, 29, 22, "赤口", 6703},  // 亥
    };
    for (const Case& c : cases) {
        const int k = LessonIndex(c.month, c.day, c.hour);
        EXPECT_EQ(LessonName(k), c.lesson) << c.month << " " << c.day << " " << c.hour;
        EXPECT_EQ(LessonTextId(k), c.textId) << c.month << " " << c.day << " " << c.hour;
    }
}

TEST(HourLesson, ListItemsNameMonthsDaysAndHours) {
    const std::pair<int, const char*> months[] = {{0, "一月"}, {9, "十月"}, {10, "十一月"}, {11, "十二月"}};
    for (const auto& [i, name] : months) EXPECT_EQ(LessonMonthItem(i), name) << i;
    const std::pair<int, const char*> days[] = {{0, "初一日"},  {9, "初十日"},  {10, "十一日"}, {18, "十九日"},
                                                {19, "二十日"}, {20, "廿一日"}, {28, "廿九日"}, {29, "三十日"}};
    for (const auto& [i, name] : days) EXPECT_EQ(LessonDayItem(i), name) << i;
    EXPECT_EQ(LessonHourItem(0), "0时");
    EXPECT_EQ(LessonHourItem(23), "23时");
}

TEST(HourLesson, EntryIsCutIntoHeadingOpeningAndIndentedPieces) {
    const std::string heading(38, 'H'), opening(30, 'O');
    const std::string a(24, 'a'), b(24, 'b'), c(24, 'c');
    const std::string head = heading + "\n" + opening + "\n";
    const std::string indent = "      ";
    // 140 bytes: exactly three pieces.
    EXPECT_EQ(LayOutLessonEntry(heading + opening + a + b + c),
              head + indent + a + "\n" + indent + b + "\n" + indent + c + "\n");
    // A last piece of one byte is not dropped.
    EXPECT_EQ(LayOutLessonEntry(heading + opening + a + b + c + "z"),
              head + indent + a + "\n" + indent + b + "\n" + indent + c + "\n" + indent + "z\n");
    // An entry that ends with its opening still gets one (empty) piece; a short one is cut short.
    EXPECT_EQ(LayOutLessonEntry(heading + opening), head + indent + "\n");
    EXPECT_EQ(LayOutLessonEntry("HH"), "HH\n\n" + indent + "\n");
}

TEST(HourLesson, TextOfTheFirstMonthFirstDayAtMidnight) {
    EXPECT_EQ(HourLessonText(0, 0, 0),
              "起课时间：一月初一日0时\n得[大安]课论断如下：\n\n"
              "身不动时，属木青龙，谋事主一、五、七：\n"
              "断曰：大安事事昌，求谋在神方，\n"
              "      失物去不远，宅舍保安康，\n"
              "      行人身未动，病者主无妨，\n"
              "      将军回田野，仔细更推详。\n");
}

}  // namespace
}  // namespace chenglan
