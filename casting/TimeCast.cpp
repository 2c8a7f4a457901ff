/*
 * Resolves the entered moment into a WorkingDate (sexagenary year, month number, lunar day, hour
 * and a display hint) and turns its counts into a hexagram for the time cast and the lifetime
 * cast. Both public casts call ComputeWorkingDate first, so a bad date is reported before anything
 * else. The time cast then checks its addition, and both casts end in CastOfCounts with kind 0 or
 * 1.
 */
#include "casting/TimeCast.h"

#include <cstdio>
#include <tuple>

#include "calendar/CastMoment.h"
#include "calendar/YearRangeText.h"

#include "casting/CastText.h"
#include "casting/StrokeTable.h"
#include "engine/Hexagrams.h"
#include "engine/Symbols.h"

namespace chenglan {
namespace {

bool Earlier(const YiTime& a, const YiTime& b) {
    // Compares the fields as a tuple, year first, so the earlier moment is the one with the first
    // smaller field.
    return std::tie(a.year, a.month, a.day, a.hour, a.minute) < std::tie(b.year, b.month, b.day, b.hour, b.minute);
}

// A count reduced to 1..m, a remainder 0 meaning m.
int NumberOf(int n, int m) {
    const int r = Mod(n, m);
    // NumberOf(24, 12) is 12 and NumberOf(13, 12) is 1.
    return r == 0 ? m : r;
}

Checked<TimeCastResult> CastOfCounts(const WorkingDate& date, int yearNumber, int addition, int kind) {
    TimeCastResult result;
    // Example: year number 5, month 1 and lunar day 1 give s = 7. At hour 12 (number 7) with no
    // addition, t = 14, which chooses the lower trigram and, through MovingLineOfCount, the moving
    // line.
    const int s = yearNumber + date.monthNumber + date.lunarDay;
    const int t = s + HourNumber(date.hour) + addition;
    result.cast = CastWithMovingLine(TrigramOfCount(s), TrigramOfCount(t), MovingLineOfCount(t));
    result.kind = kind;
    result.date = date;
    result.addition = addition;
    return {result, {}};
}

// The addition of a time cast: 0, a number 1..999 or a character's stroke count.
Checked<int> Addition(const TimeCastSettings& settings, const std::string& strokeTablePath) {
    switch (settings.addKind) {
        case AddKind::None: return {0, {}};
        case AddKind::Number: {
            const int n = IntOr(settings.addText, 0);
            // The edit holds at most three digits; a longer number is refused the same way.
            if (n <= 0 || n > 999) return Checked<int>::Refused("请输入1至999之间的数", "提示", true);
            return {n, {}};
        }
        case AddKind::Character: {
            // A text of the wrong length and a two-byte text that is not one GBK character get the
            // same message but different captions.
            if (settings.addText.size() != 2) return Checked<int>::Refused("请输入一个汉字。", "提示");
            if (!IsOneDoubleByteChar(settings.addText)) return Checked<int>::Refused("请输入一个汉字。", "无效", true);
            const int n = LookupStrokes(strokeTablePath, settings.addText);
            // A count of 0 means the character has no usable entry, whether because of the table
            // or the file.
            if (n == 0) return Checked<int>::Refused("找不到“" + settings.addText + "”这个汉字的笔划", "找不到");
            return {n, {}};
        }
    }
    // Reached only for an addKind value outside the three named ones.
    return {0, {}};
}

}  // namespace

Checked<WorkingDate> ComputeWorkingDate(const TimeCastSettings& settings, bool byLunarMonth) {
    const YiTime entered{settings.year, settings.month, settings.day, settings.hour, settings.minute};
    const CastMoment moment = ResolveCastMoment(entered, settings.lunarInput != 0, settings.leapMonth != 0);
    switch (moment.fault) {
        case CastMomentFault::None: break;
        case CastMomentFault::YearOutOfRange: return Checked<WorkingDate>::Refused(CastingYearRangeText(), "时间错误");
        case CastMomentFault::NoSuchTime: return Checked<WorkingDate>::Refused("不存在这个时间", "错误");
        case CastMomentFault::NoSuchDate: return Checked<WorkingDate>::Refused("不存在这个日期", "错误");
        case CastMomentFault::NoSuchLunarDate: return Checked<WorkingDate>::Refused(moment.lunarMessage, "错误");
        case CastMomentFault::BeyondCalendar: return Checked<WorkingDate>::Refused(BeyondCalendarText(), "错误");
    }

    ChineseCalendar calendar;
    WorkingDate date;
    const YiTime& g = date.gregorian = moment.gregorian;
    const YiTime& d = date.workingDay = moment.workingDay;
    date.monthNumber = moment.lunar.month;
    date.lunarDay = moment.lunar.day;
    date.hour = d.hour;
    date.minute = d.minute;

    YiTime springStart;
    calendar.GetSolarTerm(g.year, 2, 1, springStart);
    // The year changes at the 立春 of the entered Gregorian year: 2000-02-05, after it, gives (2000
    // + 1 - 1864) mod 60 = 17, while a date before it uses 2000 + 0.
    date.yearIndex = Mod(g.year + (Earlier(g, springStart) ? 0 : 1) - 1864, 60);
    if (!byLunarMonth) {
        YiTime jie;
        calendar.GetSolarTerm(g.year, g.month, 1, jie);
        // f is the month whose 节 has passed, which is the previous month when the date falls
        // before this month's 节. The numbering starts from February: f = 2 gives 1, f = 1 gives
        // 12, and January before its 节 gives f = 0 and so 11.
        const int f = g.month - (Earlier(g, jie) ? 1 : 0);
        date.monthNumber = f > 1 ? f - 1 : f + 11;
    }

    char hint[96];
    // snprintf truncates at the 96 bytes of hint.
    std::snprintf(hint, sizeof hint, "公：%d-%d-%d %d:%d", d.year, d.month, d.day, d.hour, d.minute);
    date.hint = hint;
    const std::string stem(StemName(date.yearIndex % 10)), branch(BranchName(date.yearIndex % 12));
    // Month number 1 gives branch index 3, counted the way HourNumber counts 子 = 1.
    const std::string monthBranch(BranchName((date.monthNumber + 2) % 12));
    std::snprintf(hint, sizeof hint, "，农：%s%s年%s月%d日", stem.c_str(), branch.c_str(), monthBranch.c_str(),
                  date.lunarDay);
    date.hint += hint;
    return {date, {}};
}

int HourNumber(int hour) {
    // Odd hours move to the following even hour, with 23 wrapping to 0: hours 23 and 0 give 1,
    // hours 1 and 2 give 2, and hour 12 gives 7.
    const int h = (hour % 2 == 1) ? (hour + 1) % 24 : hour;
    return h / 2 + 1;
}

std::string HourListItem(int hour) {
    // HourNumber 12 (hours 21 and 22) becomes index 0 through the % 12.
    return std::to_string(hour) + "时" + std::string(BranchName(HourNumber(hour) % 12));
}

Checked<TimeCastResult> CastByTime(const TimeCastSettings& settings, bool byLunarMonth,
                                   const std::string& strokeTablePath) {
    Checked<WorkingDate> date = ComputeWorkingDate(settings, byLunarMonth);
    if (!date.ok()) return Checked<TimeCastResult>::Refused(date.refusal);
    Checked<int> addition = Addition(settings, strokeTablePath);
    if (!addition.ok()) return Checked<TimeCastResult>::Refused(addition.refusal);
    // The time cast always counts the year by its branch, 1..12.
    return CastOfCounts(date.value, NumberOf(date.value.yearIndex, 12), addition.value, 0);
}

Checked<TimeCastResult> CastLifetime(const TimeCastSettings& settings, bool byLunarMonth) {
    Checked<WorkingDate> date = ComputeWorkingDate(settings, byLunarMonth);
    if (!date.ok()) return Checked<TimeCastResult>::Refused(date.refusal);
    // With the index 17 from the example above, this is 5 by branch and 7 by stem.
    const int yearNumber = settings.byBranch ? NumberOf(date.value.yearIndex, 12) : NumberOf(date.value.yearIndex, 10);
    return CastOfCounts(date.value, yearNumber, 0, 1);
}

}  // namespace chenglan
