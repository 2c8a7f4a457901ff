// chenglan-cli calendar: the perpetual calendar of 1900-2050 on the command line.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

#include "calendar/CalendarMonth.h"
#include "calendar/ChineseCalendar.h"
#include "calendar/CivilDate.h"
#include "calendar/LunarDateName.h"
#include "calendar/YearRange.h"
#include "calendar/YearRangeText.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ParseInt.h"

namespace chenglan::cli {
namespace {

// The text shown with usage errors and, for --help, printed through PrintUtf8.
const char* kUsage =
    "usage: chenglan-cli calendar day YYYY-MM-DD[THH:MM] [--lunar-months]\n"
    "       chenglan-cli calendar lunar YEAR MONTH DAY [--leap]\n"
    "       chenglan-cli calendar month YYYY-MM\n"
    "       chenglan-cli calendar terms\n"
    "       chenglan-cli calendar month-starts\n"
    "\n"
    "  day           a Gregorian moment (Beijing time): its lunar date, the four pillars and the\n"
    "                month's two solar terms; --lunar-months takes the year and month pillars\n"
    "                from the lunar date instead of the solar terms\n"
    "  lunar         a lunar date (--leap: in the leap month) -> the Gregorian date\n"
    "  month         a month view: weeks from Monday, each day with its lunar day\n"
    "  terms         every month 1900-2050: YYYY MM jie DD HH:MM zhong DD HH:MM\n"
    "  month-starts  every lunar month from 1900-01-31 to 2050-12-31:\n"
    "                YYYY-MM-DD lunarYear lunarMonth leap(0|1) length(29|30)\n"
    "Years run from 1900 to 2050.\n";

const char kNoSuchDay[] = "不存在这个日期";

// Narrows to the int16_t fields of YiTime; the callers have already bounded the values so that the
// narrowing keeps them.
YiTime Time(int y, int m, int d, int h = 0, int mi = 0) {
    return YiTime{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(h),
                  static_cast<int16_t>(mi)};
}

// Reads an unsigned number of `digits` digits (any count when 0) at text[pos]; advances pos.
bool ReadNumber(const std::string& text, std::size_t& pos, int digits, int& value) {
    std::size_t end = pos;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // With digits 0 any length is accepted; otherwise the run must have exactly that many digits,
    // so "203-01-01" fails on the four-digit year.
    if (end == pos || (digits && end - pos != static_cast<std::size_t>(digits))) return false;
    // A run too long for int fails here instead of wrapping.
    if (std::from_chars(text.data() + pos, text.data() + end, value).ec != std::errc()) return false;
    pos = end;
    return true;
}

bool Expect(const std::string& text, std::size_t& pos, const char* separators) {
    // Consumes exactly one of the given separator characters.
    if (pos >= text.size() || !std::strchr(separators, text[pos])) return false;
    ++pos;
    return true;
}

// "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DD HH:MM".
bool ParseMoment(const std::string& text, YiTime& t) {
    std::size_t pos = 0;
    int y, m, d, h = 0, mi = 0;
    // The year must have four digits and the other parts any count: "2033-12-07T05:45" and
    // "2033-12-07 05:45" parse, while "2033-12-07T05" does not.
    if (!ReadNumber(text, pos, 4, y) || !Expect(text, pos, "-") || !ReadNumber(text, pos, 0, m) ||
        !Expect(text, pos, "-") || !ReadNumber(text, pos, 0, d))
        return false;
    if (pos < text.size() && (!Expect(text, pos, "T ") || !ReadNumber(text, pos, 0, h) || !Expect(text, pos, ":") ||
                              !ReadNumber(text, pos, 0, mi)))
        return false;
    // Trailing text is refused, and so are parts above 99, so only values that fit the fields
    // reach Time. Whether the date and time exist is left to Day.
    if (pos != text.size() || m > 99 || d > 99 || h > 99 || mi > 99) return false;
    t = Time(y, m, d, h, mi);
    return true;
}

// A number of at most four digits (a year, month or day as typed).
bool ParseDatePart(const std::string& text, int& value) {
    // The bounds keep a typed value within int16_t before Time narrows it; the real range checks
    // follow in Lunar.
    return ParseInt(text, value) && value > -10000 && value < 10000;
}

std::string TwoDigits(int n) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d", n);
    return s;
}

std::string MomentText(const YiTime& t) {
    return std::to_string(t.year) + "-" + TwoDigits(t.month) + "-" + TwoDigits(t.day) + " " + TwoDigits(t.hour) + ":" +
           TwoDigits(t.minute);
}

// The month's two terms: "大雪 2033-12-07 05:45  冬至 2033-12-21 23:46".
std::string TermsLine(const ChineseCalendar& c, int year, int month) {
    std::string line;
    // jie runs 1 then 0, so the names used are indices 2 × month − 1 and then 2 × month: December
    // gives 23 and then 24 on the line.
    for (int jie = 1; jie >= 0; --jie) {
        YiTime term;
        c.GetSolarTerm(static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(jie), term);
        if (!line.empty()) line += "  ";
        line += std::string(ChineseCalendar::SolarTermName(2 * month - jie)) + " " + MomentText(term);
    }
    return line;
}

int Day(const Words& rest, bool lunarMonths) {
    YiTime t;
    if (rest.size() != 1 || !ParseMoment(rest[0], t))
        return UsageError("day needs one moment YYYY-MM-DD[THH:MM]", kUsage);
    // The year is checked first, so a date outside 1900-2050 gets the range message rather than
    // the no-such-day one.
    if (!InCalendarYears(t.year)) return FailGbk(YearRangeText());
    ChineseCalendar c;
    // The hour and minute are checked here as well as the date.
    if (!c.IsValidDate(t) || t.hour > 23 || t.minute > 59) return FailGbk(kNoSuchDay);
    YiTime lunar;
    // The returned value marks a leap month and is passed on to LunarDateName.
    int leap = c.SolarToLunar(t, lunar);
    GanZhiSet g = lunarMonths ? c.FourPillarsByLunarMonth(t) : c.FourPillars(t);
    std::string out = "公历：" + MomentText(t) + "\n";
    out += "农历：" + std::to_string(lunar.year) + "年" + LunarDateName(lunar.month, lunar.day, leap != 0) + "\n";
    out += "四柱：" + ChineseCalendar::GanZhiName(g.year) + "年 " + ChineseCalendar::GanZhiName(g.month) + "月 " +
           ChineseCalendar::GanZhiName(g.day) + "日 " + ChineseCalendar::GanZhiName(g.hour) + "时\n";
    out += "节气：" + TermsLine(c, t.year, t.month) + "\n";
    PrintGbk(out);
    return kExitOk;
}

int Lunar(const Words& rest, bool leap) {
    int y, m, d;
    if (rest.size() != 3 || !ParseDatePart(rest[0], y) || !ParseDatePart(rest[1], m) || !ParseDatePart(rest[2], d))
        return UsageError("lunar needs YEAR MONTH DAY as numbers", kUsage);
    if (!InCalendarYears(y)) return FailGbk(YearRangeText());
    // Months outside 1..12 are refused before the conversion; the day is checked by LunarToSolar,
    // whose message is printed.
    if (m < 1 || m > 12) return FailGbk(kNoSuchDay);
    ChineseCalendar c;
    YiTime solar;
    std::string message;
    if (!c.LunarToSolar(Time(y, m, d), leap ? 1 : 0, solar, message)) return FailGbk(message);
    // A lunar date of the last year may convert to a Gregorian year past it, and that result is
    // refused.
    if (!InCalendarYears(solar.year)) return FailGbk(BeyondCalendarText());
    PrintGbk("农历：" + std::to_string(y) + "年" + LunarDateName(m, d, leap) + "\n");
    PrintGbk("公历：" + std::to_string(solar.year) + "-" + TwoDigits(solar.month) + "-" + TwoDigits(solar.day) + "\n");
    return kExitOk;
}

// GBK text centred in `width` columns (a GBK double-byte character is two columns), the odd
// column on the right.
std::string Centred(const std::string& gbk, std::size_t width) {
    if (gbk.size() >= width) return gbk;
    const std::size_t left = (width - gbk.size()) / 2;
    // Width counts bytes: centring "ab" in 8 gives 3 blanks on each side, while "abc" gives 2 on
    // the left and 3 on the right.
    return std::string(left, ' ') + gbk + std::string(width - gbk.size() - left, ' ');
}

// The month as the calendar window draws it: a row of weekdays from Monday, then for every week
// the days' cells, the number (with the solar term's name on its day) above the lunar date. The
// cells are as wide as the month's widest text and a blank, so that neighbours never touch.
int Month(const Words& rest) {
    int y, m;
    std::size_t pos = 0;
    if (rest.size() != 1 || !ReadNumber(rest[0], pos, 4, y) || !Expect(rest[0], pos, "-") ||
        !ReadNumber(rest[0], pos, 0, m) || pos != rest[0].size() || m > 99)
        return UsageError("month needs one month YYYY-MM", kUsage);
    if (!InCalendarYears(y)) return FailGbk(YearRangeText());
    std::optional<CalendarMonth> sheet = ComputeCalendarMonth(y, m);
    if (!sheet) return FailGbk(kNoSuchDay);
    const std::string weekday = "星期";
    // "星期" is 4 bytes in GBK, so the cell starts at 7, one blank more than a heading such as
    // "星期一".
    std::size_t cell = weekday.size() + 3;
    for (const CalendarDay& day : sheet->days)
        cell = std::max({cell, DayHeadingText(day).size() + 1, day.lunarName.size() + 1});
    // Lines end at their last text.
    const auto line = [](const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1) + "\n"; };
    std::string header;
    for (const char* name : {"一", "二", "三", "四", "五", "六", "日"}) header += Centred(weekday + name, cell);
    std::string out = std::to_string(y) + "年" + std::to_string(m) + "月\n" + line(header);
    // The first week is padded with one blank cell per weekday before the first day, with
    // firstWeekday counting Monday as 0.
    std::string numbers(cell * sheet->firstWeekday, ' '), lunars(cell * sheet->firstWeekday, ' ');
    for (const CalendarDay& day : sheet->days) {
        numbers += Centred(DayHeadingText(day), cell);
        lunars += Centred(day.lunarName, cell);
        // A row is flushed after Sunday (weekday 6) and after the month's last day, so a short
        // final week is still printed.
        if (day.weekday == 6 || day.day == static_cast<int>(sheet->days.size())) {
            out += line(numbers) + line(lunars);
            numbers.clear();
            lunars.clear();
        }
    }
    out += "节气：" + TermsLine(ChineseCalendar(), y, m) + "\n";
    PrintGbk(out);
    return kExitOk;
}

int Terms() {
    ChineseCalendar c;
    std::string out;
    // One line per month of 1900-2050 gives 151 × 12 = 1812 lines; the text is ASCII and is
    // printed as UTF-8.
    for (int y = kCalendarFirstYear; y <= kCalendarLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            YiTime jie, zhong;
            c.GetSolarTerm(static_cast<int16_t>(y), static_cast<int16_t>(m), 1, jie);
            c.GetSolarTerm(static_cast<int16_t>(y), static_cast<int16_t>(m), 2, zhong);
            out += std::to_string(y) + " " + TwoDigits(m) + " jie " + TwoDigits(jie.day) + " " + TwoDigits(jie.hour) +
                   ":" + TwoDigits(jie.minute) + " zhong " + TwoDigits(zhong.day) + " " + TwoDigits(zhong.hour) + ":" +
                   TwoDigits(zhong.minute) + "\n";
        }
    }
    PrintUtf8(out);
    return kExitOk;
}

int MonthStarts() {
    ChineseCalendar c;
    std::string out;
    // Every day from 1900-01-31 to the end of the last year is converted, and only lunar first
    // days produce a line.
    for (int64_t jdn = civil::DayNumber(1900, 1, 31); jdn <= civil::DayNumber(kCalendarLastYear, 12, 31); ++jdn) {
        civil::Date d = civil::DateOf(jdn);
        YiTime lunar, solar;
        int leap = c.SolarToLunar(Time(d.year, d.month, d.day), lunar);
        if (lunar.day != 1) continue;
        // The month's length is found by trying its 30th day: if LunarToSolar accepts it with the
        // same leap flag the month has 30 days, otherwise 29. The conversion's message is not
        // used.
        lunar.day = 30;
        std::string ignored;
        int length = c.LunarToSolar(lunar, static_cast<int16_t>(leap), solar, ignored) ? 30 : 29;
        out += std::to_string(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day) + " " +
               std::to_string(lunar.year) + " " + std::to_string(lunar.month) + " " + std::to_string(leap) + " " +
               std::to_string(length) + "\n";
    }
    PrintUtf8(out);
    return kExitOk;
}

}  // namespace

int RunCalendar(const Words& words) {
    // No calendar option takes a value; --leap and --lunar-months are flags.
    Args args(words, {}, {"leap", "lunar-months"});
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    // --help takes precedence over everything else, even a missing or unknown subcommand.
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    if (args.positional().empty()) return UsageError("calendar needs a subcommand", kUsage);
    const std::string& what = args.positional()[0];
    Words rest(args.positional().begin() + 1, args.positional().end());
    // A flag given with a subcommand it does not belong to is refused before dispatch.
    if (args.has("leap") && what != "lunar") return UsageError("--leap belongs to 'calendar lunar'", kUsage);
    if (args.has("lunar-months") && what != "day")
        return UsageError("--lunar-months belongs to 'calendar day'", kUsage);
    if (what == "day") return Day(rest, args.has("lunar-months"));
    if (what == "lunar") return Lunar(rest, args.has("leap"));
    if (what == "month") return Month(rest);
    // Only the two listing subcommands reject extra words here; day, lunar and month check their
    // own.
    if ((what == "terms" || what == "month-starts") && !rest.empty())
        return UsageError(what + " takes no arguments", kUsage);
    if (what == "terms") return Terms();
    if (what == "month-starts") return MonthStarts();
    return UsageError("unknown calendar subcommand '" + what + "'", kUsage);
}

}  // namespace chenglan::cli
