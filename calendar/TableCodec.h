// The bit layouts of the three calendar tables: packing (used by the table generator) and
// unpacking (used by ChineseCalendar), kept side by side so the two cannot drift apart.
#pragma once

#include <cstdint>

#include "calendar/CivilDate.h"

namespace chenglan::tablecodec {

// --- SolarTermTable: one 16-bit half per term: bits 0-4 day, 5-9 hour, 10-15 minute.
inline uint32_t PackTerm(int day, int hour, int minute) {
    return static_cast<uint32_t>(day | hour << 5 | minute << 10);
}
struct TermMoment {
    int day;
    int hour;
    int minute;
};
inline TermMoment UnpackTerm(uint32_t half) {
    return TermMoment{static_cast<int>(half & 0x1F), static_cast<int>((half >> 5) & 0x1F),
                      static_cast<int>((half >> 10) & 0x3F)};
}

// --- SolarToLunarTable: a Gregorian month split after day A into two runs.
// Bits 0-4 A; 5-6 months to subtract after A; 7 leap after A; 8-12 days to add up to A;
// 13-14 months to subtract up to A; 15 leap up to A.
inline uint32_t PackSolarMonth(int split, int subtractAfter, bool leapAfter, int addBefore, int subtractBefore,
                               bool leapBefore) {
    return static_cast<uint32_t>(split | subtractAfter << 5 | (leapAfter ? 1 : 0) << 7 | addBefore << 8 |
                                 subtractBefore << 13 | (leapBefore ? 1 : 0) << 15);
}
struct LunarDate {
    int year;
    int month;
    int day;
    int leap;
};
// The lunar date of Gregorian day d of month m of year y, from the month's word.
inline LunarDate UnpackSolarMonth(uint32_t w, int y, int m, int d) {
    LunarDate l;
    int split = w & 0x1F;
    if (split < d) {
        l.day = d - split;
        l.month = m - static_cast<int>((w >> 5) & 0x3);
        l.leap = (w >> 7) & 1;
    } else {
        l.day = d + static_cast<int>((w >> 8) & 0x1F);
        l.month = m - static_cast<int>((w >> 13) & 0x3);
        l.leap = (w >> 15) & 1;
    }
    l.year = y;
    if (l.month < 1) {
        l.month += 12;
        l.year = y - 1;
    }
    return l;
}

// --- LunarToSolarTable: per lunar month the low half for the ordinary month, the high half for
// the leap month after it (bit 31, the high half's bit 15, set when it exists). Each half:
// bits 0-4 P (days to add in the first run), 5-6 Q (months to add in the first run), 7 thirty
// days, 8-12 R (last lunar day of the first run, 0 when there is one run), 13-14 S (months to add
// after R). A month beginning on the 31st of Gregorian month m itself is P = 0, Q = 0, R = 1.
inline uint32_t PackLunarMonth(int p, int q, bool thirty, int r, int s) {
    return static_cast<uint32_t>(p | q << 5 | (thirty ? 1 : 0) << 7 | r << 8 | s << 13);
}
inline constexpr uint32_t kLeapMonthExists = 0x80000000u;
inline int LunarMonthLength(uint32_t half) { return (half >> 7) & 1 ? 30 : 29; }
// The Gregorian date of lunar day d of lunar month m of lunar year y, from the month's half.
inline civil::Date UnpackLunarMonth(uint32_t half, int y, int m, int d) {
    int p = half & 0x1F, q = (half >> 5) & 0x3, r = (half >> 8) & 0x1F, s = (half >> 13) & 0x3;
    civil::Date g{y, 0, 0};
    if (d > r && r > 0) {
        g.day = d - r;
        g.month = m + s;
    } else if (p == 0 && q == 0 && d == r) {
        g.day = 31;
        g.month = m;
    } else {
        g.day = d + p;
        g.month = m + q;
    }
    if (g.month > 12) {
        g.month -= 12;
        ++g.year;
    }
    return g;
}

}  // namespace chenglan::tablecodec
