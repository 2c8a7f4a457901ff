#include "divination/HourLesson.h"

#include <algorithm>

#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

constexpr std::size_t kHeadingBytes = 38;
constexpr std::size_t kOpeningBytes = 30;
constexpr std::size_t kPieceBytes = 24;
constexpr const char* kPieceIndent = "      ";

// The name of 1-30 as the lists write it: 一 ... 十, 十一 ... 十九, 二十, 廿一 ... 廿九, 三十.
std::string NumberName(int n) {
    static const char* const digits[] = {"十", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (n <= 10) return digits[n % 10];
    if (n < 20) return std::string("十") + digits[n % 10];
    if (n == 20) return "二十";
    if (n < 30) return std::string("廿") + digits[n % 10];
    return "三十";
}

// Bytes [from, from + count) of `text`, cut short at its end.
std::string_view Bytes(std::string_view text, std::size_t from, std::size_t count) {
    if (from >= text.size()) return {};
    return text.substr(from, count);
}

}  // namespace

int DoubleHourOf(int hour) { return hour % 2 == 0 ? hour / 2 : ((hour + 1) % 24) / 2; }

int LessonIndex(int monthIndex, int dayIndex, int hour) {
    return (monthIndex + dayIndex + 1 + DoubleHourOf(hour)) % kLessonCount;
}

std::string LessonName(int lesson) {
    static const char* const names[] = {"空亡", "大安", "留连", "速喜", "赤口", "小吉"};
    return names[((lesson % kLessonCount) + kLessonCount) % kLessonCount];
}

std::string LessonMonthItem(int monthIndex) { return NumberName(monthIndex + 1) + "月"; }

std::string LessonDayItem(int dayIndex) { return (dayIndex < 10 ? "初" : "") + NumberName(dayIndex + 1) + "日"; }

std::string LessonHourItem(int hour) { return std::to_string(hour) + "时"; }

std::string LayOutLessonEntry(std::string_view entry) {
    std::string text;
    text.append(Bytes(entry, 0, kHeadingBytes)).append("\n");
    text.append(Bytes(entry, kHeadingBytes, kOpeningBytes)).append("\n");
    // The pieces go on while the next one would still start inside the entry, so that a last
    // piece of a single byte is shown too.
    std::size_t start = kHeadingBytes + kOpeningBytes;
    do {
        text.append(kPieceIndent).append(Bytes(entry, start, kPieceBytes)).append("\n");
        start += kPieceBytes;
    } while (start < entry.size());
    return text;
}

std::string HourLessonText(int monthIndex, int dayIndex, int hour) {
    monthIndex = std::clamp(monthIndex, 0, kLessonMonthCount - 1);
    dayIndex = std::clamp(dayIndex, 0, kLessonDayCount - 1);
    hour = std::clamp(hour, 0, kLessonHourCount - 1);
    const int lesson = LessonIndex(monthIndex, dayIndex, hour);
    std::string text = "起课时间：" + LessonMonthItem(monthIndex) + LessonDayItem(dayIndex) + LessonHourItem(hour) +
                       "\n得[" + LessonName(lesson) + "]课论断如下：\n\n";
    return text + LayOutLessonEntry(TextTable::Get(LessonTextId(lesson)));
}

}  // namespace chenglan
