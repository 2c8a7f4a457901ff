/*
 * Converts between Gregorian dates, Julian Days and lunar dates, and computes the four pillars.
 * Lunar conversions and solar terms read one word per year and month from three tables, at row
 * year - kCalendarFirstYear and column month - 1. Pillars are sexagenary indices 0..59: the value
 * mod 10 is the stem and mod 12 the branch. FourPillars places the moment against the solar terms,
 * and FourPillarsByLunarMonth swaps in the year and month of the lunar date.
 */
#include "calendar/Yidate.h"

#include <cmath>
#include <cstdio>

namespace chenglan {

// Index 0 holds the tenth stem and the twelfth branch, so an index reduced mod 10 or mod 12 reads
// its name directly; each entry is one double-byte character plus its terminator.
const char StemNames[10][3] = {"癸", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};
const char BranchNames[12][3] = {"亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌"};

// Each ChineseNumeral call writes over it, so its text lasts only until the next call.
char CYiDate::numeralBuffer_[8] = {};

namespace {

const char kSolarTermNames[24][5] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                     "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                     "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
const char kDigits[10][3] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

const char kNoSuchDate[] = "不存在这个日期,请重新输入！";
const char kNoLeapMonth[] = "此年没有闰%d月,请重新确定月份！";

constexpr int kMinutesPerDay = 1440;

// Rounds toward negative infinity: FloorDiv(-1, 1440) is -1 where / gives 0, and Mod(-1, 60) is
// 59.
int FloorDiv(int64_t a, int64_t b) { return static_cast<int>(a / b - ((a % b != 0) && ((a < 0) != (b < 0)))); }
int Mod(int64_t a, int m) { return static_cast<int>(((a % m) + m) % m); }

// Days from the epoch of the Julian Day count (noon) to the civil date, i.e. the Julian Day
// Number of the date (2000-01-01 -> 2451545). Proleptic Gregorian calendar; days and months out
// of range roll over.
int64_t DayNumber(int year, int month, int day) {
    // The steps of the usual formula in integers: (M'+1)*30.6 and E*365.25 floored exactly.
    int64_t m = month <= 2 ? month + 12 : month;
    // January and February count as months 13 and 14 of the year before, so the leap day ends the
    // counted year; 2000-01-01 gives m 13, e 6799, a 428, f 67, g -51 and a total of 2451545.
    int64_t e = year + 4800 - (month <= 2 ? 1 : 0);
    int64_t a = ((m + 1) * 306) / 10;
    int64_t f = FloorDiv(e, 100);
    int64_t g = -FloorDiv(3 * f + 3, 4);  // floor(0.25 F - F) = floor(-3F/4)
    return g + FloorDiv(1461 * e, 4) + a + day - 32167;
}

// The civil date of a Julian Day Number.
void CivilDate(int64_t jdn, YiTime& t) {
    // Count from 0000-03-01 in 400-year eras (146097 days).
    int64_t z = jdn - 1721120;
    // Traced for JDN 2451545: z 730425, era 4, doe 146037, yoe 399, doy 306 counted from 1 March,
    // mp 10, giving month 1 and day 1. The year is 1999 + 1, because January and February belong
    // to the year that began the March before.
    int64_t era = FloorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t year = yoe + era * 400;
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int16_t>(year + (month <= 2 ? 1 : 0));
    t.month = static_cast<int16_t>(month);
    t.day = static_cast<int16_t>(doy - (153 * mp + 2) / 5 + 1);
}

// Minutes of a moment within its year, for comparisons to the minute within one year.
int64_t MinuteKey(const YiTime& t) {
    // Each month spans 32 key days, more than any month has, so keys sort by month, day, hour and
    // minute without being true minute counts.
    return ((static_cast<int64_t>(t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute;
}

bool InTableRange(int year) { return year >= kCalendarFirstYear && year <= kCalendarLastYear; }

// Day pillar index of t's date (1583-01-01 is 29), moved on by one from 23:00.
int DayIndex(const YiTime& t) {
    int64_t days = DayNumber(t.year, t.month, t.day) - DayNumber(1583, 1, 1);
    return Mod(days + 29 + (t.hour == 23 ? 1 : 0), 60);
}

int HourIndex(const CYiDate& date, int dayIndex, int hour) {
    // Odd hours round up to the next even hour (23 -> 0, 1 -> 2), so each two-hour span shares one
    // r, and branch 1 (zi) covers 23:00-00:59.
    int r = hour % 2 == 1 ? (hour + 1) % 24 : hour;
    int branch = (r / 2 + 1) % 12;
    int ds = dayIndex % 10;
    // Stems 5 and 10 share hour stems (2 * 5 and 2 * 0 agree mod 10); 0 becomes 5 so that r = 0
    // cannot make the sum below negative.
    if (ds == 0) ds = 5;
    int stem = (r / 2 + 2 * ds - 1) % 10;
    return date.CombineGanZhi(static_cast<int16_t>(stem), static_cast<int16_t>(branch));
}

// Month pillar of month number f (2 = the yin month ... 13 = the chou month) in a year.
int MonthIndex(const CYiDate& date, int f, int yearIndex) {
    // Year stem 1 with f = 2 gives stem (2 + 2 - 1) % 10 = 3 and branch 3, the yin month; f = 13
    // gives branch 2.
    return date.CombineGanZhi(static_cast<int16_t>((f + 2 * (yearIndex % 10) - 1) % 10),
                              static_cast<int16_t>((f + 1) % 12));
}

}  // namespace

// The Julian Day Number marks noon, so midnight comes 0.5 earlier: 2000-01-01 00:00 is 2451544.5.
double CYiDate::DateToJulianDay(const YiTime& t) const {
    return static_cast<double>(DayNumber(t.year, t.month, t.day)) - 0.5 +
           static_cast<double>(t.hour * 60 + t.minute) / kMinutesPerDay;
}

void CYiDate::JulianDayToDate(double jd, YiTime& t) const {
    // Whole minutes counted from the midnight that starts Julian Day Number 0, rounded to the
    // nearest minute: flooring F*1440 would turn 23:04 into 23:03 for many days.
    int64_t minutes = std::llround((jd + 0.5) * kMinutesPerDay);
    int64_t jdn = FloorDiv(minutes, kMinutesPerDay);
    int64_t ofDay = minutes - jdn * kMinutesPerDay;
    CivilDate(jdn, t);
    t.hour = static_cast<int16_t>(ofDay / 60);
    t.minute = static_cast<int16_t>(ofDay % 60);
}

void CYiDate::NextDay(YiTime& t) const { JulianDayToDate(DateToJulianDay(t) + 1, t); }

void CYiDate::GetSolarTerm(int16_t year, int16_t month, int16_t wantJie, YiTime& term) const {
    term.year = year;
    term.month = month;
    term.day = term.hour = term.minute = 0;
    // Outside the tables the term keeps the year and month asked for, with day, hour and minute 0.
    if (!InTableRange(year) || month < 1 || month > 12) return;
    uint32_t word = SolarTermTable[year - kCalendarFirstYear][month - 1];
    uint32_t half = wantJie == 1 ? word & 0xFFFF : word >> 16;
    term.day = static_cast<int16_t>(half & 0x1F);
    term.hour = static_cast<int16_t>((half >> 5) & 0x1F);
    term.minute = static_cast<int16_t>((half >> 10) & 0x3F);
}

int16_t CYiDate::SolarToLunar(const YiTime& solar, YiTime& lunar) const {
    lunar.hour = solar.hour;
    lunar.minute = solar.minute;
    // December 1986 meets three lunar months (the 11th from the 2nd, the 12th on the 31st), one
    // more than a table word can split.
    if (solar.year == 1986 && solar.month == 12 && solar.day == 31) {
        lunar.year = 1986;
        lunar.month = 12;
        lunar.day = 1;
        return 0;
    }
    if (!InTableRange(solar.year) || solar.month < 1 || solar.month > 12) {
        lunar.year = lunar.month = lunar.day = 0;
        return 0;
    }
    uint32_t w = SolarToLunarTable[solar.year - kCalendarFirstYear][solar.month - 1];
    int split = w & 0x1F;
    int leap;
    int month;
    // Days up to split take one set of fields and later days a second. Split 17 with one month to
    // subtract after it puts 20 January at lunar day 3 of month 0, which becomes month 12 of the
    // year before.
    if (split < solar.day) {
        lunar.day = static_cast<int16_t>(solar.day - split);
        month = solar.month - static_cast<int>((w >> 5) & 0x3);
        leap = (w >> 7) & 1;
    } else {
        lunar.day = static_cast<int16_t>(solar.day + static_cast<int>((w >> 8) & 0x1F));
        month = solar.month - static_cast<int>((w >> 13) & 0x3);
        leap = (w >> 15) & 1;
    }
    lunar.year = solar.year;
    if (month < 1) {
        month += 12;
        lunar.year = static_cast<int16_t>(solar.year - 1);
    }
    lunar.month = static_cast<int16_t>(month);
    return static_cast<int16_t>(leap);
}

int16_t CYiDate::LunarToSolar(const YiTime& lunar, int16_t leap, YiTime& solar, std::string& message) const {
    solar.hour = lunar.hour;
    solar.minute = lunar.minute;
    // Returns 1 with the date in solar, or 0 with a refusal in message; on success message is left
    // untouched.
    if (lunar.day > 30 || lunar.day < 1 || !InTableRange(lunar.year) || lunar.month < 1 || lunar.month > 12) {
        message = kNoSuchDate;
        return 0;
    }
    // The first month of 1938 runs from 31 January over all of February into 1 March: three
    // Gregorian months, one more than a table word can split.
    if (lunar.year == 1938 && lunar.month == 1 && lunar.day == 30 && !leap) {
        solar.year = 1938;
        solar.month = 3;
        solar.day = 1;
        return 1;
    }
    uint32_t w = LunarToSolarTable[lunar.year - kCalendarFirstYear][lunar.month - 1];
    // Bit 31 marks a leap month after this one; without it, a request for the leap month is
    // refused.
    if (leap && !(w >> 31)) {
        char text[64];
        std::snprintf(text, sizeof text, kNoLeapMonth, static_cast<int>(lunar.month));
        message = text;
        return 0;
    }
    uint32_t half = leap ? w >> 16 : w & 0xFFFF;
    int length = (half >> 7) & 1 ? 30 : 29;
    if (lunar.day > length) {
        message = kNoSuchDate;
        return 0;
    }
    int p = half & 0x1F, q = (half >> 5) & 0x3, r = (half >> 8) & 0x1F, s = (half >> 13) & 0x3;
    int year = lunar.year, month, day;
    // With p 10, q 1, r 20 and s 2, lunar day 5 is the 15th of month + 1 and day 25 is the 5th of
    // month + 2.
    if (lunar.day > r && r > 0) {
        day = lunar.day - r;
        month = lunar.month + s;
    } else if (p == 0 && q == 0 && lunar.day == r) {
        // With p = q = 0 and r = 1, lunar day 1 is the 31st of the Gregorian month itself, and
        // later days take the first branch.
        day = 31;
        month = lunar.month;
    } else {
        day = lunar.day + p;
        month = lunar.month + q;
    }
    if (month > 12) {
        month -= 12;
        ++year;
    }
    solar.year = static_cast<int16_t>(year);
    solar.month = static_cast<int16_t>(month);
    solar.day = static_cast<int16_t>(day);
    return 1;
}

int16_t CYiDate::IsValidDate(const YiTime& t) const {
    if (t.year < -849 || t.year > 2100 || t.month < 1 || t.month > 12 || t.day < 1) return 0;
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leapYear = t.year % 400 == 0 || (t.year % 4 == 0 && t.year % 100 != 0);
    int length = t.month == 2 && leapYear ? 29 : kLengths[t.month - 1];
    return t.day <= length ? 1 : 0;
}

int16_t CYiDate::CombineGanZhi(int16_t stem, int16_t branch) const {
    // Stem and branch must share parity, and c / 2 counts the tens: stem 2 with branch 0 gives
    // index 12 (12 % 10 = 2, 12 % 12 = 0).
    int c = stem - branch;
    if (c < 0) c += 12;
    return static_cast<int16_t>(stem + 10 * (c / 2));
}

const char* CYiDate::ChineseNumeral(int16_t n) {
    // 10 is a bare ten, 20 and 30 are digit then ten, 11-19 are ten then digit, and 21-29 are the
    // twenty sign then digit.
    if (n >= 1 && n <= 9) {
        std::snprintf(numeralBuffer_, sizeof numeralBuffer_, "%s", kDigits[n]);
    } else if (n == 10 || n == 20 || n == 30) {
        std::snprintf(numeralBuffer_, sizeof numeralBuffer_, "%s十", n == 10 ? "" : kDigits[n / 10]);
    } else if (n >= 11 && n <= 29) {
        std::snprintf(numeralBuffer_, sizeof numeralBuffer_, "%s%s", n < 20 ? "十" : "廿", kDigits[n % 10]);
    }
    return numeralBuffer_;
}

GanZhiSet CYiDate::FourPillars(const YiTime& t) const {
    GanZhiSet g;
    YiTime lichun, jie;
    GetSolarTerm(t.year, 2, 1, lichun);
    GetSolarTerm(t.year, t.month, 1, jie);
    // The year moves on once the moment reaches li-chun: 1984 after it gives Mod(121, 60) = 1,
    // stem 1 and branch 1.
    int yearIndex = Mod(t.year + (MinuteKey(t) >= MinuteKey(lichun) ? 1 : 0) - 1864, 60);
    // Before the month's sectional term the month before applies; f of 0 or 1 (January, or
    // February before li-chun) becomes 12 or 13, the zi or chou month.
    int f = t.month - (MinuteKey(t) < MinuteKey(jie) ? 1 : 0);
    if (f <= 1) f += 12;
    g.year = static_cast<int16_t>(yearIndex);
    g.month = static_cast<int16_t>(MonthIndex(*this, f, yearIndex));
    g.day = static_cast<int16_t>(DayIndex(t));
    g.hour = static_cast<int16_t>(HourIndex(*this, g.day, t.hour));
    return g;
}

GanZhiSet CYiDate::FourPillarsByLunarMonth(const YiTime& t) const {
    GanZhiSet g = FourPillars(t);
    YiTime lunar;
    SolarToLunar(t, lunar);
    // The leap flag is ignored, so a leap month takes the pillar of the month with its number;
    // lunar month 1 gives f 2, 11 gives 12 and 12 gives 13.
    int f = (lunar.month + 1) % 12;
    if (f <= 1) f += 12;
    int yearIndex = Mod(lunar.year - 1863, 60);
    g.year = static_cast<int16_t>(yearIndex);
    g.month = static_cast<int16_t>(MonthIndex(*this, f, yearIndex));
    return g;
}

std::string_view CYiDate::StemName(int stem) { return StemNames[Mod(stem, 10)]; }

std::string_view CYiDate::BranchName(int branch) { return BranchNames[Mod(branch, 12)]; }

std::string CYiDate::GanZhiName(int sexagenary) {
    return std::string(StemName(sexagenary)) + std::string(BranchName(sexagenary));
}

std::string_view CYiDate::SolarTermName(int n) { return n >= 1 && n <= 24 ? kSolarTermNames[n - 1] : ""; }

}  // namespace chenglan
