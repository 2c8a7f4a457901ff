// make_calendar_tables: computes the calendar tables of ChineseCalendar for its years from a solar and
// lunar ephemeris and writes them as C++ source (calendar/tables/*.inc).
//
//   make_calendar_tables OUTDIR            write SolarTermTable.inc, SolarToLunarTable.inc,
//                                          LunarToSolarTable.inc and the two *Exceptions.inc
//                                          lists into OUTDIR
//   make_calendar_tables --report OUTDIR   the same, and list on stdout the moments that lie close
//                                          to a midnight or to a minute's rounding edge
//
// Ephemeris: libnova's VSOP87 (Earth, FK5) and ELP 2000-82B (Moon), both referred to the mean
// ecliptic and equinox of J2000; we precess them to the ecliptic of date, add the nutation in
// longitude and, for the Sun, the annual aberration; the Moon is taken at the light-time-retarded
// moment. Time scale: the series run in Terrestrial Time; civil moments are TT - Delta T (below).
//
// The tool also walks every day of the range through the two lunar tables and lists the few days
// that their one-split-per-month words cannot carry (SolarToLunarExceptions.inc and
// LunarToSolarExceptions.inc); with those lists the tables are inverse for every day.
#include <libnova/libnova.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/CivilDate.h"
#include "calendar/TableCodec.h"
#include "calendar/YearRange.h"

namespace {

using namespace chenglan;

constexpr double kJ2000 = 2451545.0;
constexpr double kDegree = M_PI / 180.0;
constexpr double kArcsecond = 1.0 / 3600.0;  // in degrees
constexpr double kSecondsPerDay = 86400.0;

// ---------------------------------------------------------------------------------------------
// Delta T = TT - UT, in seconds, for a moment given as a decimal year.
//
// 1860-2005: the polynomials of Espenak and Meeus (NASA, "Polynomial expressions for Delta T"),
//   which follow the measured values (from lunar occultations, later from VLBI) to a few tenths
//   of a second: 1900 -2.79, 1950 29.07, 1980 50.5, 2000 63.86.
// 2005-2025: measured yearly values (IERS: 32.184 s + (TAI-UTC) - (UT1-UTC), at 1 January),
//   interpolated linearly.
// After 2025: nobody can measure the future. We continue from the last measured value with the
//   mean rate of its last five years and bend the curve by the long-term tidal braking of
//   Stephenson, Morrison and Hohenkerk (Delta T grows as 32.5 s per century squared). This gives
//   about 70 s for 2050. Espenak and Meeus's 2005-2050 polynomial, published before the Earth's
//   rotation sped up after 2016, would give 93 s; the uncertainty of any forecast for 2050 is of
//   that order (tens of seconds), so moments after 2025 that lie within half a minute of a rounding
//   edge are not certain to the minute.
// libnova's own ln_get_dynamical_time_diff is not used: it gives 128 s for 2020 (measured: 69.4).
struct MeasuredDeltaT {
    int year;
    double seconds;
};
constexpr MeasuredDeltaT kMeasured[] = {
    {2005, 64.69}, {2006, 64.85}, {2007, 65.15}, {2008, 65.46}, {2009, 65.78}, {2010, 66.07}, {2011, 66.32},
    {2012, 66.60}, {2013, 66.91}, {2014, 67.28}, {2015, 67.64}, {2016, 68.10}, {2017, 68.59}, {2018, 68.97},
    {2019, 69.22}, {2020, 69.36}, {2021, 69.36}, {2022, 69.29}, {2023, 69.20}, {2024, 69.18}, {2025, 69.14},
};

double DeltaT(double y) {
    if (y < 1900) {
        double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) +
               std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
               0.00002373599 * std::pow(t, 5);
    }
    constexpr int n = sizeof kMeasured / sizeof kMeasured[0];
    const MeasuredDeltaT& last = kMeasured[n - 1];
    if (y < last.year) {
        int i = static_cast<int>(y) - kMeasured[0].year;
        double f = y - kMeasured[i].year;
        return kMeasured[i].seconds + f * (kMeasured[i + 1].seconds - kMeasured[i].seconds);
    }
    double rate = (last.seconds - kMeasured[n - 6].seconds) / 5.0;
    double t = y - last.year;
    return last.seconds + rate * t + 32.5e-4 * t * t;
}

double DecimalYear(double jd) { return 2000.0 + (jd - kJ2000) / 365.2425; }

// ---------------------------------------------------------------------------------------------
// Ephemeris.

double Wrap360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}
double Wrap180(double a) { return Wrap360(a + 180.0) - 180.0; }

// Ecliptic longitude and latitude (degrees) from the mean ecliptic and equinox of J2000 to the
// mean ecliptic and equinox of the date (Lieske's precession angles, as in Meeus ch. 21).
void PrecessFromJ2000(double jde, double& lambda, double& beta) {
    double T = (jde - kJ2000) / 36525.0;
    double eta = (47.0029 * T - 0.03302 * T * T + 0.000060 * T * T * T) * kArcsecond * kDegree;
    double pi = (174.876384 - 869.8089 * T * kArcsecond + 0.03536 * T * T * kArcsecond) * kDegree;
    double p = (5029.0966 * T + 1.11113 * T * T - 0.000006 * T * T * T) * kArcsecond * kDegree;
    double l0 = lambda * kDegree, b0 = beta * kDegree;
    double a = std::cos(eta) * std::cos(b0) * std::sin(pi - l0) - std::sin(eta) * std::sin(b0);
    double b = std::cos(b0) * std::cos(pi - l0);
    double c = std::cos(eta) * std::sin(b0) + std::sin(eta) * std::cos(b0) * std::sin(pi - l0);
    lambda = Wrap360((p + pi - std::atan2(a, b)) / kDegree);
    beta = std::asin(c) / kDegree;
}

double NutationInLongitude(double jde) {
    ln_nutation n;
    ln_get_nutation(jde, &n);
    return n.longitude;
}

// Apparent geocentric ecliptic longitude of the Sun (degrees), TT.
double SunLongitude(double jde) {
    ln_helio_posn sun;
    ln_get_solar_geom_coords(jde, &sun);
    double lambda = sun.L, beta = sun.B;
    PrecessFromJ2000(jde, lambda, beta);
    return Wrap360(lambda + NutationInLongitude(jde) - 20.4898 * kArcsecond / sun.R);
}

// Apparent geocentric ecliptic longitude of the Moon (degrees), TT. `precision` is ELP's term
// cut-off: 1e-9 keeps it within 0.02" of the full series at a third of the cost; the searches
// below use 1e-6 (2") to come close first.
double MoonLongitude(double jde, double precision) {
    double lightTime = ln_get_lunar_earth_dist(jde) / 299792.458 / kSecondsPerDay;
    ln_lnlat_posn moon;
    ln_get_lunar_ecl_coords(jde - lightTime, &moon, precision);
    double lambda = moon.lng, beta = moon.lat;
    PrecessFromJ2000(jde, lambda, beta);
    return Wrap360(lambda + NutationInLongitude(jde));
}

// Solves f(x) = 0 (f in degrees, wrapped to -180..180) by secant steps from x0 with the first
// slope guess `slope` (degrees a day), to within 1e-7 day (0.01 s).
template <class F>
double Solve(F f, double x0, double slope) {
    double x = x0, fx = f(x);
    for (int i = 0; i < 50; ++i) {
        double step = -fx / slope;
        double x1 = x + step;
        if (std::fabs(step) < 1e-7) return x1;
        double f1 = f(x1);
        if (f1 != fx) slope = (f1 - fx) / (x1 - x);
        x = x1;
        fx = f1;
    }
    std::fprintf(stderr, "make_calendar_tables: no convergence near JD %.5f\n", x0);
    std::exit(1);
}

// TT moment when the Sun's apparent longitude reaches `degrees`, near `guess`.
double SolarLongitudeMoment(double degrees, double guess) {
    return Solve([&](double x) { return Wrap180(SunLongitude(x) - degrees); }, guess, 0.9856);
}

// TT moment of the new moon near `guess` (within a week).
double NewMoonMoment(double guess) {
    auto elongation = [](double precision) {
        return [precision](double x) { return Wrap180(MoonLongitude(x, precision) - SunLongitude(x)); };
    };
    double rough = Solve(elongation(1e-6), guess, 12.19);
    return Solve(elongation(1e-9), rough, 12.19);
}

// ---------------------------------------------------------------------------------------------
// Civil time.

constexpr int kBeijingSeconds = 8 * 3600;
// From 1912 to 1928 the official almanacs of the Republic reckoned days in the local mean time of
// Beijing (116 deg 25' E, 7 h 45 min 40 s ahead of Greenwich), not in the time of 120 deg E that
// came in from 1929; the published month starts of those years follow it. Solar-term moments
// stay in UTC+8 throughout, as the term table is one time scale.
constexpr int kBeijingMeanTimeSeconds = 7 * 3600 + 45 * 60 + 40;

int LunarZoneSeconds(double jdUt) {
    int year = civil::DateOf(static_cast<int64_t>(std::floor(jdUt + 0.5))).year;
    return year >= 1912 && year <= 1928 ? kBeijingMeanTimeSeconds : kBeijingSeconds;
}

double UtOf(double jde) { return jde - DeltaT(DecimalYear(jde)) / kSecondsPerDay; }

// Julian Day Number of the civil day holding a UT moment in a zone.
int64_t CivilDay(double jdUt, int zoneSeconds) {
    return static_cast<int64_t>(std::floor(jdUt + 0.5 + zoneSeconds / kSecondsPerDay));
}

// A moment in a zone, split into its day and its seconds of the day (for reports).
struct Local {
    civil::Date date;
    double seconds;
};
Local LocalOf(double jdUt, int zoneSeconds) {
    double local = jdUt + 0.5 + zoneSeconds / kSecondsPerDay;
    int64_t day = static_cast<int64_t>(std::floor(local));
    return Local{civil::DateOf(day), (local - static_cast<double>(day)) * kSecondsPerDay};
}

std::string Format(const Local& l) {
    char text[64];
    int s = static_cast<int>(std::floor(l.seconds));
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", l.date.year, l.date.month, l.date.day, s / 3600,
                  s / 60 % 60, s % 60);
    return text;
}

// ---------------------------------------------------------------------------------------------
// The computations.

struct Term {
    double ut;   // UT moment
    int number;  // 1 xiao-han .. 24 dong-zhi of its Gregorian year
    int year;
};

// Term n of year y lies at the Sun's longitude 270 + 15 n (1 xiao-han 285, 6 chun-fen 0, 24
// dong-zhi 270). Computes years first..last.
std::vector<Term> SolarTerms(int first, int last) {
    std::vector<Term> terms;
    for (int y = first; y <= last; ++y) {
        for (int n = 1; n <= 24; ++n) {
            double guess = static_cast<double>(civil::DayNumber(y, 1, 6)) + (n - 1) * 15.2184;
            double tt = SolarLongitudeMoment(Wrap360(270.0 + 15.0 * n), guess);
            terms.push_back(Term{UtOf(tt), n, y});
        }
    }
    return terms;
}

// New moons (UT) from before `fromJdn` until after `toJdn`.
std::vector<double> NewMoons(int64_t fromJdn, int64_t toJdn) {
    constexpr double kMeanLunation = 29.530588861;
    constexpr double kNewMoon2000 = 2451550.09766;  // a mean new moon (TT), 2000-01-06
    std::vector<double> moons;
    long k = std::lround(std::floor((static_cast<double>(fromJdn) - kNewMoon2000) / kMeanLunation)) - 1;
    for (;; ++k) {
        double ut = UtOf(NewMoonMoment(kNewMoon2000 + k * kMeanLunation));
        moons.push_back(ut);
        if (ut > static_cast<double>(toJdn) + 1) break;
    }
    return moons;
}

struct LunarMonth {
    int64_t start;  // Julian Day Number of day 1
    int length;     // 29 or 30
    int year;       // lunar year
    int number;     // 1..12
    bool leap;
};

// Numbers the months: the month holding dong-zhi is the 11th; a span from one dong-zhi month to
// the next with 13 months has a leap month, the first of them without a zhongqi; it takes the
// number of the month before it.
std::vector<LunarMonth> NumberMonths(const std::vector<double>& moons, const std::vector<Term>& terms) {
    std::vector<int64_t> starts;
    for (double m : moons) starts.push_back(CivilDay(m, LunarZoneSeconds(m)));
    // Days (in the same zone rule) of the zhongqi and of each dong-zhi.
    std::set<int64_t> zhongqiDays;
    std::vector<int64_t> dongzhiDays;
    for (const Term& t : terms) {
        if (t.number % 2 != 0) continue;
        int64_t day = CivilDay(t.ut, LunarZoneSeconds(t.ut));
        zhongqiDays.insert(day);
        if (t.number == 24) dongzhiDays.push_back(day);
    }
    auto monthHolding = [&](int64_t day) {
        for (std::size_t i = 0; i + 1 < starts.size(); ++i)
            if (starts[i] <= day && day < starts[i + 1]) return i;
        std::fprintf(stderr, "make_calendar_tables: no new moon before day %lld\n", static_cast<long long>(day));
        std::exit(1);
    };
    auto hasZhongqi = [&](std::size_t i) {
        auto it = zhongqiDays.lower_bound(starts[i]);
        return it != zhongqiDays.end() && *it < starts[i + 1];
    };
    std::vector<LunarMonth> months;
    for (std::size_t s = 0; s + 1 < dongzhiDays.size(); ++s) {
        std::size_t from = monthHolding(dongzhiDays[s]), to = monthHolding(dongzhiDays[s + 1]);
        int dongzhiYear = civil::DateOf(dongzhiDays[s]).year;
        bool leapSpan = to - from == 13;
        if (to - from != 12 && !leapSpan) {
            std::fprintf(stderr, "make_calendar_tables: %zu months after the dong-zhi of %d\n", to - from, dongzhiYear);
            std::exit(1);
        }
        bool leapTaken = false;
        int number = 10;
        for (std::size_t i = from; i < to; ++i) {
            bool leap = leapSpan && !leapTaken && i > from && !hasZhongqi(i);
            if (leap) {
                leapTaken = true;
            } else {
                number = number % 12 + 1;
            }
            // Months 11 and 12 (and a leap month after them) close the lunar year that began
            // before this dong-zhi.
            int year = number >= 11 ? dongzhiYear : dongzhiYear + 1;
            months.push_back(LunarMonth{starts[i], static_cast<int>(starts[i + 1] - starts[i]), year, number, leap});
        }
    }
    return months;
}

using Table = std::array<std::array<uint32_t, 12>, kCalendarYears>;

void Fail(const std::string& what) {
    std::fprintf(stderr, "make_calendar_tables: %s\n", what.c_str());
    std::exit(1);
}

Table BuildSolarTermTable(const std::vector<Term>& terms) {
    Table table{};
    for (const Term& t : terms) {
        if (t.year < kCalendarFirstYear || t.year > kCalendarLastYear) continue;
        // Beijing time rounded to the minute.
        int64_t minutes = std::llround((t.ut + 0.5) * 1440.0) + kBeijingSeconds / 60;
        int64_t day = civil::FloorDiv(minutes, 1440);
        int ofDay = static_cast<int>(minutes - day * 1440);
        civil::Date d = civil::DateOf(day);
        int month = (t.number + 1) / 2;
        if (d.year != t.year || d.month != month)
            Fail("term " + std::to_string(t.number) + " of " + std::to_string(t.year) + " falls outside its month");
        uint32_t half = tablecodec::PackTerm(d.day, ofDay / 60, ofDay % 60);
        table[t.year - kCalendarFirstYear][month - 1] |= t.number % 2 == 1 ? half : half << 16;
    }
    return table;
}

const LunarMonth& MonthOfDay(const std::vector<LunarMonth>& months, int64_t day) {
    for (const LunarMonth& m : months)
        if (m.start <= day && day < m.start + m.length) return m;
    Fail("no lunar month holds day " + std::to_string(day));
    std::abort();
}

// Months to subtract from Gregorian month gm of year gy to reach lunar month m of lunar year y,
// as UnpackSolarMonth adds them back.
int MonthsBack(int gy, int gm, const LunarMonth& m) {
    int back = gm - m.number + 12 * (gy - m.year);
    if (back < 0 || back > 3) Fail("lunar month " + std::to_string(m.number) + " too far from Gregorian month");
    return back;
}

Table BuildSolarToLunarTable(const std::vector<LunarMonth>& months) {
    Table table{};
    for (int y = kCalendarFirstYear; y <= kCalendarLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            int64_t first = civil::DayNumber(y, m, 1);
            int length = civil::DaysInMonth(y, m);
            const LunarMonth& early = MonthOfDay(months, first);
            // A: the last day of the lunar month that holds day 1; 0 when that month starts on day 1
            // and holds the whole Gregorian month; the whole month when no lunar month starts
            // within it.
            int split = static_cast<int>(std::min<int64_t>(early.start + early.length - first, length));
            if (early.start == first && split == length) split = 0;
            uint32_t word;
            if (split == 0) {
                word = tablecodec::PackSolarMonth(0, MonthsBack(y, m, early), early.leap, 0, 0, false);
            } else {
                int addBefore = static_cast<int>(first - early.start);
                uint32_t before =
                    tablecodec::PackSolarMonth(split, 0, false, addBefore, MonthsBack(y, m, early), early.leap);
                if (split < length) {
                    const LunarMonth& late = MonthOfDay(months, first + split);
                    word = before | tablecodec::PackSolarMonth(0, MonthsBack(y, m, late), late.leap, 0, 0, false);
                } else {
                    word = before;
                }
            }
            table[y - kCalendarFirstYear][m - 1] = word;
        }
    }
    return table;
}

uint32_t LunarHalf(const LunarMonth& month) {
    civil::Date start = civil::DateOf(month.start);
    int q = start.month - month.number + 12 * (start.year - month.year);
    if (q < 0 || q > 2) Fail("lunar month starts too far from its number");
    bool thirty = month.length == 30;
    int p = start.day - 1;
    int firstRun = civil::DaysInMonth(start.year, start.month) - start.day + 1;
    if (firstRun >= month.length) return tablecodec::PackLunarMonth(p, q, thirty, 0, 0);
    if (start.day == 31 && q == 0) return tablecodec::PackLunarMonth(0, 0, thirty, 1, 1);
    return tablecodec::PackLunarMonth(p, q, thirty, firstRun, q + 1);
}

Table BuildLunarToSolarTable(const std::vector<LunarMonth>& months) {
    Table table{};
    for (const LunarMonth& m : months) {
        if (m.year < kCalendarFirstYear || m.year > kCalendarLastYear) continue;
        uint32_t& word = table[m.year - kCalendarFirstYear][m.number - 1];
        if (m.leap) {
            word |= (LunarHalf(m) << 16) | tablecodec::kLeapMonthExists;
        } else {
            word |= LunarHalf(m);
        }
    }
    return table;
}

// A day that a table word cannot carry, with its true counterpart.
struct Uncarried {
    civil::Date solar;
    int lunarYear;
    int lunarMonth;
    int lunarDay;
    bool leap;
};

// Walks every Gregorian day of the range through both tables and collects the days where a table
// word does not give the true date: in `toLunarMisses` the Gregorian days, in `toSolarMisses` the
// lunar days.
void FindUncarried(const std::vector<LunarMonth>& months, const Table& toLunar, const Table& toSolar,
                   std::vector<Uncarried>& toLunarMisses, std::vector<Uncarried>& toSolarMisses) {
    for (int64_t day = civil::DayNumber(kCalendarFirstYear, 1, 1); day <= civil::DayNumber(kCalendarLastYear, 12, 31);
         ++day) {
        civil::Date g = civil::DateOf(day);
        const LunarMonth& m = MonthOfDay(months, day);
        Uncarried truth{g, m.year, m.number, static_cast<int>(day - m.start) + 1, m.leap};
        tablecodec::LunarDate l =
            tablecodec::UnpackSolarMonth(toLunar[g.year - kCalendarFirstYear][g.month - 1], g.year, g.month, g.day);
        if (l.year != m.year || l.month != m.number || l.day != truth.lunarDay || (l.leap != 0) != m.leap)
            toLunarMisses.push_back(truth);
        if (m.year < kCalendarFirstYear || m.year > kCalendarLastYear) continue;
        uint32_t word = toSolar[m.year - kCalendarFirstYear][m.number - 1];
        uint32_t half = m.leap ? word >> 16 : word & 0xFFFF;
        civil::Date back = tablecodec::UnpackLunarMonth(half, m.year, m.number, truth.lunarDay);
        if (tablecodec::LunarMonthLength(half) != m.length || (m.leap && !(word & tablecodec::kLeapMonthExists)))
            Fail("lunar month length or leap bit wrong");
        if (back.year != g.year || back.month != g.month || back.day != g.day) toSolarMisses.push_back(truth);
    }
}

// Also checks the lunar months of the table's years that end in 2051 (the Gregorian walk stops at
// 2050-12-31).
void ProveTail(const std::vector<LunarMonth>& months, const Table& toSolar) {
    for (const LunarMonth& m : months) {
        if (m.year != kCalendarLastYear) continue;
        uint32_t word = toSolar[m.year - kCalendarFirstYear][m.number - 1];
        uint32_t half = m.leap ? word >> 16 : word & 0xFFFF;
        for (int d = 1; d <= m.length; ++d) {
            civil::Date back = tablecodec::UnpackLunarMonth(half, m.year, m.number, d);
            civil::Date truth = civil::DateOf(m.start + d - 1);
            if (back.year != truth.year || back.month != truth.month || back.day != truth.day)
                Fail("lunar table wrong for a month of " + std::to_string(kCalendarLastYear));
        }
    }
}

std::string TableSource(const Table& table, const char* what) {
    std::ostringstream out;
    out << "// " << what << "\n"
        << "// Generated by tools/make_calendar_tables (build target make_calendar_tables); do not edit.\n"
        << "// One row per year 1900-2050, months 1-12.\n";
    char cell[16];
    for (int y = kCalendarFirstYear; y <= kCalendarLastYear; ++y) {
        out << "{";
        for (int m = 0; m < 12; ++m) {
            std::snprintf(cell, sizeof cell, "0x%08X", table[y - kCalendarFirstYear][m]);
            out << cell << (m < 11 ? ", " : "");
        }
        out << "},  // " << y << "\n";
    }
    return out.str();
}

std::string ExceptionSource(const std::vector<Uncarried>& days, const char* what) {
    std::ostringstream out;
    out << "// " << what << "\n"
        << "// Generated by tools/make_calendar_tables (build target make_calendar_tables); do not edit.\n"
        << "// {year, month, day, lunar year, lunar month, lunar day, leap}\n";
    char line[96];
    for (const Uncarried& u : days) {
        std::snprintf(line, sizeof line, "{%d, %d, %d, %d, %d, %d, %d},\n", u.solar.year, u.solar.month, u.solar.day,
                      u.lunarYear, u.lunarMonth, u.lunarDay, u.leap ? 1 : 0);
        out << line;
    }
    return out.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) Fail("cannot write " + path);
}

// Moments within a minute of the midnight that decides their day, and term moments within a
// few seconds of a minute's rounding edge.
void Report(const std::vector<Term>& terms, const std::vector<double>& moons) {
    std::printf("Delta T: 1900 %.2f  1950 %.2f  2000 %.2f  2025 %.2f  2050 %.2f s\n", DeltaT(1900), DeltaT(1950),
                DeltaT(2000), DeltaT(2025), DeltaT(2050));
    std::printf("New moons within 300 s of midnight in UTC+8 or in the zone of the month rule:\n");
    for (double m : moons) {
        int zone = LunarZoneSeconds(m);
        Local l = LocalOf(m, zone);
        if (l.date.year < kCalendarFirstYear - 1 || l.date.year > kCalendarLastYear) continue;
        Local utc8 = LocalOf(m, kBeijingSeconds);
        if (l.seconds < 300 || l.seconds > kSecondsPerDay - 300 || utc8.seconds < 300 ||
            utc8.seconds > kSecondsPerDay - 300)
            std::printf("  %s UTC+8%s%s\n", Format(utc8).c_str(), zone == kBeijingSeconds ? "" : ", Beijing mean time ",
                        zone == kBeijingSeconds ? "" : Format(l).c_str());
        if (zone != kBeijingSeconds && CivilDay(m, zone) != CivilDay(m, kBeijingSeconds))
            std::printf("  %s Beijing mean time: a day earlier than in UTC+8\n", Format(l).c_str());
    }
    std::printf("Solar terms within 120 s of midnight or 3 s of a rounding edge (UTC+8):\n");
    for (const Term& t : terms) {
        if (t.year < kCalendarFirstYear || t.year > kCalendarLastYear) continue;
        Local l = LocalOf(t.ut, kBeijingSeconds);
        double edge = std::fabs(std::fmod(l.seconds, 60.0) - 30.0);
        if (l.seconds < 120 || l.seconds > kSecondsPerDay - 120 || edge < 3)
            std::printf("  term %2d %s\n", t.number, Format(l).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool report = argc == 3 && std::string(argv[1]) == "--report";
    if (argc != 2 && !report) {
        std::fprintf(stderr, "usage: make_calendar_tables [--report] OUTDIR\n");
        return 2;
    }
    std::string dir = argv[argc - 1];

    // Terms from 1898 (the dong-zhi that opens the lunar year 1899) to 2051 (its last months).
    std::vector<Term> terms = SolarTerms(kCalendarFirstYear - 2, kCalendarLastYear + 1);
    std::vector<double> moons =
        NewMoons(civil::DayNumber(kCalendarFirstYear - 2, 11, 1), civil::DayNumber(kCalendarLastYear + 2, 3, 1));
    std::vector<LunarMonth> months = NumberMonths(moons, terms);

    Table termTable = BuildSolarTermTable(terms);
    Table toLunar = BuildSolarToLunarTable(months);
    Table toSolar = BuildLunarToSolarTable(months);

    // A table word splits a month once. A Gregorian month that meets three lunar months (one
    // ending on the 1st, one of 29 days, one starting on the 30th or 31st; December 1986, July
    // 2000, ...) and a lunar month of 30 days from 31 January over a 28-day February into 1 March
    // (1938, 1957) have one day the word cannot carry; ChineseCalendar looks those up in the lists below.
    std::vector<Uncarried> toLunarMisses, toSolarMisses;
    FindUncarried(months, toLunar, toSolar, toLunarMisses, toSolarMisses);
    ProveTail(months, toSolar);
    for (const Uncarried& u : toLunarMisses)
        if (u.solar.day < 30 || u.lunarDay != 1) Fail("an unexpected Gregorian day is not carried by its word");
    for (const Uncarried& u : toSolarMisses)
        if (u.solar.day != 1 || u.lunarDay != 30) Fail("an unexpected lunar day is not carried by its word");

    Write(dir + "/SolarTermTable.inc",
          TableSource(termTable, "SolarTermTable: each month's jie (low half) and zhongqi (high half), UTC+8."));
    Write(dir + "/SolarToLunarTable.inc", TableSource(toLunar, "SolarToLunarTable: Gregorian month -> lunar runs."));
    Write(dir + "/LunarToSolarTable.inc",
          TableSource(toSolar, "LunarToSolarTable: lunar month (and its leap month) -> Gregorian runs."));
    Write(dir + "/SolarToLunarExceptions.inc",
          ExceptionSource(toLunarMisses, "SolarToLunarExceptions: Gregorian days their month's word cannot carry."));
    Write(dir + "/LunarToSolarExceptions.inc",
          ExceptionSource(toSolarMisses, "LunarToSolarExceptions: lunar days their month's word cannot carry."));
    if (report) Report(terms, moons);
    return 0;
}
