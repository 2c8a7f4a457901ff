/*
 * Implements the calendar over the generated per-year tables and civil day numbers. A Julian day
 * is a day number with a minute fraction, and NextDay is a round trip through it. Term moments,
 * lunar dates and their inverse are unpacked from one table word per month, after the exception
 * lists have been checked for day 30 or 31. The four pillars combine two term lookups for year and
 * month with a day count from a fixed epoch, and the hour pillar is derived from the day pillar.
 */
#include "calendar/ChineseCalendar.h"

#include "calendar/CivilDate.h"
#include "calendar/TableCodec.h"

#include <cmath>
#include <cstdio>

namespace chenglan {

// Index 0 is gui and hai, so a sexagenary index taken modulo 10 and 12 lands on its stem and
// branch directly: 0 or 60 gives gui-hai.
const char StemNames[10][3] = {"癸", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};
const char BranchNames[12][3] = {"亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌"};

char ChineseCalendar::numeralBuffer_[8] = {};

namespace {

const char kSolarTermNames[24][5] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                     "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                     "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
const char kDigits[10][3] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

const char kNoSuchDate[] = "不存在这个日期,请重新输入！";
const char kNoLeapMonth[] = "此年没有闰%d月,请重新确定月份！";

constexpr int kMinutesPerDay = 1440;

using civil::DayNumber;
using civil::FloorDiv;
using civil::Mod;

// Minutes of a moment within its year, for comparisons to the minute within one year.
int64_t MinuteKey(const YiTime& t) {
    // The key only orders moments: each month spans 32 days of keys, so any date of a later month
    // compares greater.
    return ((static_cast<int64_t>(t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute;
}

// Day pillar index of t's date (1583-01-01 is 29), moved on by one from 23:00.
int DayIndex(const YiTime& t) {
    int64_t days = DayNumber(t.year, t.month, t.day) - DayNumber(1583, 1, 1);
    return Mod(days + 29 + (t.hour == 23 ? 1 : 0), 60);
}

int HourIndex(const ChineseCalendar& date, int dayIndex, int hour) {
    // Odd hours round up to the next even one, so each double hour has one r: 23:xx and 00:xx give
    // 0 (zi), 01:xx and 02:xx give 2 (chou).
    int r = hour % 2 == 1 ? (hour + 1) % 24 : hour;
    int branch = (r / 2 + 1) % 12;
    int ds = dayIndex % 10;
    // A gui day, stem 0, is replaced by 5, which is the same modulo 10 once doubled but keeps the
    // stem below from being -1 at the zi hour; a gui day's zi hour gets stem 9, ren.
    if (ds == 0) ds = 5;
    int stem = (r / 2 + 2 * ds - 1) % 10;
    return date.CombineGanZhi(static_cast<int16_t>(stem), static_cast<int16_t>(branch));
}

// Month pillar of month number f (2 = the yin month ... 13 = the chou month) in a year.
int MonthIndex(const ChineseCalendar& date, int f, int yearIndex) {
    // f runs 2..13, so the branch goes 3 (yin) through 2 (chou) and the stem stays non-negative; a
    // jia year (stem 1) gives the yin month stem 3, bing.
    return date.CombineGanZhi(static_cast<int16_t>((f + 2 * (yearIndex % 10) - 1) % 10),
                              static_cast<int16_t>((f + 1) % 12));
}

}  // namespace

double ChineseCalendar::DateToJulianDay(const YiTime& t) const {
    return static_cast<double>(DayNumber(t.year, t.month, t.day)) - 0.5 +
           static_cast<double>(t.hour * 60 + t.minute) / kMinutesPerDay;
}

void ChineseCalendar::JulianDayToDate(double jd, YiTime& t) const {
    // Whole minutes counted from the midnight that starts Julian Day Number 0, rounded to the
    // nearest minute: flooring F*1440 would turn 23:04 into 23:03 for many days.
    int64_t minutes = std::llround((jd + 0.5) * kMinutesPerDay);
    int64_t jdn = FloorDiv(minutes, kMinutesPerDay);
    int64_t ofDay = minutes - jdn * kMinutesPerDay;
    civil::Date d = civil::DateOf(jdn);
    t.year = static_cast<int16_t>(d.year);
    t.month = static_cast<int16_t>(d.month);
    t.day = static_cast<int16_t>(d.day);
    t.hour = static_cast<int16_t>(ofDay / 60);
    t.minute = static_cast<int16_t>(ofDay % 60);
}

void ChineseCalendar::NextDay(YiTime& t) const { JulianDayToDate(DateToJulianDay(t) + 1, t); }

void ChineseCalendar::GetSolarTerm(int16_t year, int16_t month, int16_t wantJie, YiTime& term) const {
    term.year = year;
    term.month = month;
    // Zeroed first, so a year or month out of range leaves day 0, which matches no calendar day.
    term.day = term.hour = term.minute = 0;
    if (!InCalendarYears(year) || month < 1 || month > 12) return;
    uint32_t word = SolarTermTable[year - kCalendarFirstYear][month - 1];
    tablecodec::TermMoment m = tablecodec::UnpackTerm(wantJie == 1 ? word & 0xFFFF : word >> 16);
    term.day = static_cast<int16_t>(m.day);
    term.hour = static_cast<int16_t>(m.hour);
    term.minute = static_cast<int16_t>(m.minute);
}

int16_t ChineseCalendar::SolarToLunar(const YiTime& solar, YiTime& lunar) const {
    lunar.hour = solar.hour;
    lunar.minute = solar.minute;
    // Only days 30 and 31 are looked up in the exception list, and a match returns before the
    // range check and the table.
    if (solar.day >= 30) {
        for (int i = 0; i < SolarToLunarExceptionCount; ++i) {
            const CalendarDayPair& p = SolarToLunarExceptions[i];
            if (p.year == solar.year && p.month == solar.month && p.day == solar.day) {
                lunar.year = p.lunarYear;
                lunar.month = p.lunarMonth;
                lunar.day = p.lunarDay;
                return p.leap;
            }
        }
    }
    if (!InCalendarYears(solar.year) || solar.month < 1 || solar.month > 12) {
        // Out of range gives lunar year, month and day 0 with leap 0; only the zero year tells it
        // apart from a real date.
        lunar.year = lunar.month = lunar.day = 0;
        return 0;
    }
    tablecodec::LunarDate l = tablecodec::UnpackSolarMonth(
        SolarToLunarTable[solar.year - kCalendarFirstYear][solar.month - 1], solar.year, solar.month, solar.day);
    lunar.year = static_cast<int16_t>(l.year);
    lunar.month = static_cast<int16_t>(l.month);
    lunar.day = static_cast<int16_t>(l.day);
    return static_cast<int16_t>(l.leap);
}

int16_t ChineseCalendar::LunarToSolar(const YiTime& lunar, int16_t leap, YiTime& solar, std::string& message) const {
    solar.hour = lunar.hour;
    solar.minute = lunar.minute;
    if (lunar.day > 30 || lunar.day < 1 || !InCalendarYears(lunar.year) || lunar.month < 1 || lunar.month > 12) {
        message = kNoSuchDate;
        return 0;
    }
    // Only day 30 is looked up as an exception; the leap argument is reduced to 0 or 1 to match
    // the stored flag.
    if (lunar.day == 30) {
        for (int i = 0; i < LunarToSolarExceptionCount; ++i) {
            const CalendarDayPair& p = LunarToSolarExceptions[i];
            if (p.lunarYear == lunar.year && p.lunarMonth == lunar.month && p.lunarDay == lunar.day &&
                p.leap == (leap ? 1 : 0)) {
                solar.year = p.year;
                solar.month = p.month;
                solar.day = p.day;
                return 1;
            }
        }
    }
    uint32_t w = LunarToSolarTable[lunar.year - kCalendarFirstYear][lunar.month - 1];
    if (leap && !(w & tablecodec::kLeapMonthExists)) {
        char text[64];
        std::snprintf(text, sizeof text, kNoLeapMonth, static_cast<int>(lunar.month));
        message = text;
        return 0;
    }
    uint32_t half = leap ? w >> 16 : w & 0xFFFF;
    // The half also gives the month's length, so day 30 of a 29-day month is refused here.
    if (lunar.day > tablecodec::LunarMonthLength(half)) {
        message = kNoSuchDate;
        return 0;
    }
    civil::Date g = tablecodec::UnpackLunarMonth(half, lunar.year, lunar.month, lunar.day);
    solar.year = static_cast<int16_t>(g.year);
    solar.month = static_cast<int16_t>(g.month);
    solar.day = static_cast<int16_t>(g.day);
    return 1;
}

int16_t ChineseCalendar::IsValidDate(const YiTime& t) const {
    if (t.year < -849 || t.year > 2100 || t.month < 1 || t.month > 12 || t.day < 1) return 0;
    return t.day <= civil::DaysInMonth(t.year, t.month) ? 1 : 0;
}

int16_t ChineseCalendar::CombineGanZhi(int16_t stem, int16_t branch) const {
    int c = stem - branch;
    if (c < 0) c += 12;
    // With the same parity c is even: stem 1 with branch 11 gives c = 2 and index 11 (jia-xu);
    // stem 3 with branch 3 gives 3 (bing-yin).
    return static_cast<int16_t>(stem + 10 * (c / 2));
}

const char* ChineseCalendar::ChineseNumeral(int16_t n) {
    if (n >= 1 && n <= 9) {
        std::snprintf(numeralBuffer_, sizeof numeralBuffer_, "%s", kDigits[n]);
    } else if (n == 10 || n == 20 || n == 30) {
        // 10 is the shi sign alone, while 20 and 30 put their tens digit before it; 11-19 and
        // 21-29 add the units digit after the shi or nian sign, so 25 gives nian then five.
        std::snprintf(numeralBuffer_, sizeof numeralBuffer_, "%s十", n == 10 ? "" : kDigits[n / 10]);
    } else if (n >= 11 && n <= 29) {
        std::snprintf(numeralBuffer_, sizeof numeralBuffer_, "%s%s", n < 20 ? "十" : "廿", kDigits[n % 10]);
    }
    return numeralBuffer_;
}

GanZhiSet ChineseCalendar::FourPillars(const YiTime& t) const {
    GanZhiSet g;
    YiTime lichun, jie;
    GetSolarTerm(t.year, 2, 1, lichun);
    GetSolarTerm(t.year, t.month, 1, jie);
    // The year turns at li-chun of t's own year: 1984-03-01 gives Mod(1984 + 1 - 1864, 60) = 1,
    // jia-zi, and 1984-02-01 gives 0, gui-hai.
    int yearIndex = Mod(t.year + (MinuteKey(t) >= MinuteKey(lichun) ? 1 : 0) - 1864, 60);
    int f = t.month - (MinuteKey(t) < MinuteKey(jie) ? 1 : 0);
    // Before the month's jie the date belongs to the previous term month: a day before xiao-han
    // gives f = 0, then 12 (zi), and a day after it gives 13 (chou).
    if (f <= 1) f += 12;
    g.year = static_cast<int16_t>(yearIndex);
    g.month = static_cast<int16_t>(MonthIndex(*this, f, yearIndex));
    g.day = static_cast<int16_t>(DayIndex(t));
    // The hour stem is taken from the day pillar, already moved on at 23:00, so the day is worked
    // out first.
    g.hour = static_cast<int16_t>(HourIndex(*this, g.day, t.hour));
    return g;
}

GanZhiSet ChineseCalendar::FourPillarsByLunarMonth(const YiTime& t) const {
    GanZhiSet g = FourPillars(t);
    YiTime lunar;
    SolarToLunar(t, lunar);
    // Lunar month 1 gives f = 2 (yin), 11 gives 12 (zi) and 12 gives 13 (chou), matching
    // FourPillars' numbering.
    int f = (lunar.month + 1) % 12;
    if (f <= 1) f += 12;
    // The same count FourPillars uses after li-chun, year + 1 - 1864, here from the lunar year.
    int yearIndex = Mod(lunar.year - 1863, 60);
    g.year = static_cast<int16_t>(yearIndex);
    g.month = static_cast<int16_t>(MonthIndex(*this, f, yearIndex));
    return g;
}

std::string_view ChineseCalendar::StemName(int stem) { return StemNames[Mod(stem, 10)]; }

std::string_view ChineseCalendar::BranchName(int branch) { return BranchNames[Mod(branch, 12)]; }

std::string ChineseCalendar::GanZhiName(int sexagenary) {
    return std::string(StemName(sexagenary)) + std::string(BranchName(sexagenary));
}

std::string_view ChineseCalendar::SolarTermName(int n) { return n >= 1 && n <= 24 ? kSolarTermNames[n - 1] : ""; }

}  // namespace chenglan
