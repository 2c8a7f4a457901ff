// Whole-day arithmetic on the proleptic Gregorian calendar, shared by ChineseCalendar and the table
// generator. A day is named by its Julian Day Number (the Julian Day at its noon: 2000-01-01 is
// 2451545).
#pragma once

#include <cstdint>

namespace chenglan::civil {

inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline int Mod(int64_t a, int m) { return static_cast<int>(((a % m) + m) % m); }

// Julian Day Number of a date; days and months out of range roll over. The steps of the usual
// floating-point formula (floor((M'+1)*30.6), floor(E*365.25), the century correction) in exact
// integers.
inline int64_t DayNumber(int year, int month, int day) {
    int64_t m = month <= 2 ? month + 12 : month;
    int64_t e = year + 4800 - (month <= 2 ? 1 : 0);
    int64_t f = FloorDiv(e, 100);
    return -FloorDiv(3 * f + 3, 4) + FloorDiv(1461 * e, 4) + ((m + 1) * 306) / 10 + day - 32167;
}

struct Date {
    int year;
    int month;
    int day;
};

// The date of a Julian Day Number.
inline Date DateOf(int64_t jdn) {
    // Count from 0000-03-01 (JDN 1721120) in 400-year eras of 146097 days.
    int64_t z = jdn - 1721120;
    int64_t era = FloorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Date{static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month,
                static_cast<int>(doy - (153 * mp + 2) / 5 + 1)};
}

inline bool IsLeapYear(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

inline int DaysInMonth(int year, int month) {
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

}  // namespace chenglan::civil
