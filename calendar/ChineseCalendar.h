// The Chinese calendar (the calendar class CYiDate in older notes): Julian days, solar terms, lunar
// dates with leap months and the four pillars (year, month, day and hour stems and branches) for
// the years of calendar/YearRange.h.
//
// ChineseCalendar holds no state apart from the one static text buffer of ChineseNumeral: create
// one on the stack, call it, let it go. Every moment is Beijing time (UTC+8). Names are GBK bytes;
// this header holds no Chinese text, so window code may include it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/YearRange.h"

namespace chenglan {

// A Gregorian date, a lunar date (then always with a separate leap flag) or a solar-term moment.
struct YiTime {
    int16_t year = 0;
    int16_t month = 0;   // 1-12
    int16_t day = 0;     // 1-31 (lunar 1-30)
    int16_t hour = 0;    // 0-23
    int16_t minute = 0;  // 0-59

    friend bool operator==(const YiTime&, const YiTime&) = default;
};

// Sexagenary indices (0-59: 1 = jia-zi ... 59 = ren-xu, 0 = gui-hai) of the four pillars.
struct GanZhiSet {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
};

// Stem names in index order (0 = gui, 1 = jia, ... 9 = ren) and branch names (0 = hai, 1 = zi,
// ... 11 = xu): each a two-byte GBK character in a three-byte slot with its terminating zero.
extern const char StemNames[10][3];
extern const char BranchNames[12][3];

// The generated tables (calendar/tables/*.inc), rows 1900..2050, columns months 1..12.
// Low half: the month's jie (bits 0-4 day, 5-9 hour, 10-15 minute); high half: its zhongqi.
extern const uint32_t SolarTermTable[kCalendarYears][12];
// Gregorian month split at day A into two runs, each in one lunar month (see SolarToLunar).
extern const uint32_t SolarToLunarTable[kCalendarYears][12];
// Per lunar month: low half the ordinary month, high half the leap month after it (bit 31 set
// when it exists); each half P, Q, 30-day bit, R, S (see LunarToSolar).
extern const uint32_t LunarToSolarTable[kCalendarYears][12];
// The few days a one-split-per-month word cannot carry: a Gregorian month that meets three lunar
// months (December 1986, July 2000, ...) and a 30-day lunar month from 31 January into 1 March
// (1938, 1957). Each pairs a Gregorian day with its lunar day.
struct CalendarDayPair {
    int16_t year, month, day;
    int16_t lunarYear, lunarMonth, lunarDay, leap;
};
extern const CalendarDayPair SolarToLunarExceptions[];
extern const int SolarToLunarExceptionCount;
extern const CalendarDayPair LunarToSolarExceptions[];
extern const int LunarToSolarExceptionCount;

class ChineseCalendar {
public:
    // Julian Day of a Gregorian moment (2000-01-01 00:00 is 2451544.5).
    double DateToJulianDay(const YiTime& t) const;
    // The Gregorian moment of a Julian Day, to the nearest minute.
    void JulianDayToDate(double jd, YiTime& t) const;
    // The same time of day on the following calendar day.
    void NextDay(YiTime& t) const;
    // The moment of the jie (wantJie == 1) or the zhongqi (any other value) of a Gregorian month;
    // year 1900-2050. The result carries the given year and month.
    void GetSolarTerm(int16_t year, int16_t month, int16_t wantJie, YiTime& term) const;

    // Gregorian date (1900-2050) -> lunar date; hour and minute copied. Returns the leap flag.
    int16_t SolarToLunar(const YiTime& solar, YiTime& lunar) const;
    // Lunar date (lunar year 1900-2050) and leap flag -> Gregorian date; hour and minute copied.
    // Returns 1, or 0 with the reason (GBK) in `message`. The result may lie in 2051.
    int16_t LunarToSolar(const YiTime& lunar, int16_t leap, YiTime& solar, std::string& message) const;
    // 1 when the Gregorian day exists (years -849..2100), else 0.
    int16_t IsValidDate(const YiTime& t) const;

    // Sexagenary index of a stem (0-9) and a branch (0-11) of the same parity.
    int16_t CombineGanZhi(int16_t stem, int16_t branch) const;
    // Numeral text of 1-30 (GBK) in the class's one text buffer; the next call overwrites it,
    // so copy it at once. Other values leave the buffer as it was.
    const char* ChineseNumeral(int16_t n);

    // The four pillars of a moment: year and month by the solar terms (year from li-chun, month
    // from each month's jie), day and hour with the day changing at 23:00.
    GanZhiSet FourPillars(const YiTime& t) const;
    // The variant without solar-term months: year and month pillars from the lunar date of t's
    // calendar day (a leap month counts as the month of its number); day and hour as FourPillars.
    GanZhiSet FourPillarsByLunarMonth(const YiTime& t) const;

    // Names (GBK). Stem and branch indices are taken modulo 10 and 12 (negative ones too).
    static std::string_view StemName(int stem);
    static std::string_view BranchName(int branch);
    // Stem and branch of a sexagenary index, e.g. 1 -> jia-zi (four bytes).
    static std::string GanZhiName(int sexagenary);
    // Solar-term name by its number in the year, 1 (xiao-han) .. 24 (dong-zhi); empty otherwise.
    static std::string_view SolarTermName(int n);

private:
    static char numeralBuffer_[8];
};

}  // namespace chenglan
