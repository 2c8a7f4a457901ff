// The Liu Ren hour lesson (六壬时课): a lunar month, a lunar day and an hour of the clock draw one of
// six lessons, whose verse comes from the text table (ids 6700-6705) laid out in fixed byte widths.
// All texts are GBK.
#pragma once

#include <string>
#include <string_view>

namespace chenglan {

inline constexpr int kLessonMonthCount = 12;
inline constexpr int kLessonDayCount = 30;
inline constexpr int kLessonHourCount = 24;
inline constexpr int kLessonCount = 6;

// Double hour of a clock hour 0-23: 0 for 子 (hours 23 and 0), 1 for 丑 (1 and 2) ... 11 for 亥
// (21 and 22).
int DoubleHourOf(int hour);

// The lesson drawn by month index 0-11 (0: first month), day index 0-29 (0: first day) and hour
// 0-23: 0 空亡, 1 大安, 2 留连, 3 速喜, 4 赤口, 5 小吉.
int LessonIndex(int monthIndex, int dayIndex, int hour);

// Name of lesson 0-5.
std::string LessonName(int lesson);

// The items of the three choice lists: month index 0-11 (一月 ... 十二月), day index 0-29 (初一日 ...
// 三十日), hour 0-23 (0时 ... 23时).
std::string LessonMonthItem(int monthIndex);
std::string LessonDayItem(int dayIndex);
std::string LessonHourItem(int hour);

// A lesson entry laid out in lines: its 38-byte heading, its 30-byte verse opening, then the rest
// of the verse in indented pieces of 24 bytes (at least one piece, possibly empty).
std::string LayOutLessonEntry(std::string_view entry);

// The whole lesson text for month index, day index and hour: when it was drawn, the lesson's
// name and its laid-out verse. Indices outside their lists are clamped into them.
std::string HourLessonText(int monthIndex, int dayIndex, int hour);

}  // namespace chenglan
