/*
 * Times the Chinese calendar conversions, the four pillars and the month view over the Gregorian
 * days from 1900-01-31 to 2050-12-31. The day table is built once and shared by every benchmark;
 * it is first built outside any timed loop. The per-call benchmarks step an index through the
 * table and wrap it to zero, so each iteration converts a different day.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calendar/CalendarMonth.h"
#include "calendar/ChineseCalendar.h"
#include "calendar/CivilDate.h"

namespace {

using chenglan::ChineseCalendar;
using chenglan::YiTime;

// Every Gregorian day 1900-2050 at 10:30, and every day's lunar date with its leap flag.
struct Days {
    // Parallel vectors: index k of solar, lunar and leap all describe the same day.
    std::vector<YiTime> solar, lunar;
    std::vector<int16_t> leap;
    Days() {
        ChineseCalendar c;
        for (int64_t j = chenglan::civil::DayNumber(1900, 1, 31); j <= chenglan::civil::DayNumber(2050, 12, 31); ++j) {
            chenglan::civil::Date d = chenglan::civil::DateOf(j);
            YiTime t{static_cast<int16_t>(d.year), static_cast<int16_t>(d.month), static_cast<int16_t>(d.day), 10, 30};
            YiTime l;
            // The leap flag is kept so that LunarToSolar later receives the same flag SolarToLunar
            // gave for that lunar date.
            int16_t leapFlag = c.SolarToLunar(t, l);
            solar.push_back(t);
            lunar.push_back(l);
            leap.push_back(leapFlag);
        }
    }
};

const Days& AllDays() {
    // A function-local static, built on the first call, so its cost falls before the first timed
    // loop.
    static const Days days;
    return days;
}

void BM_SolarToLunar(benchmark::State& state) {
    const Days& days = AllDays();
    ChineseCalendar c;
    std::size_t i = 0;
    for (auto _ : state) {
        YiTime l;
        benchmark::DoNotOptimize(c.SolarToLunar(days.solar[i], l));
        benchmark::DoNotOptimize(l);
        if (++i == days.solar.size()) i = 0;
    }
}
BENCHMARK(BM_SolarToLunar);

void BM_LunarToSolar(benchmark::State& state) {
    const Days& days = AllDays();
    ChineseCalendar c;
    std::string message;
    std::size_t i = 0;
    for (auto _ : state) {
        YiTime g;
        benchmark::DoNotOptimize(c.LunarToSolar(days.lunar[i], days.leap[i], g, message));
        benchmark::DoNotOptimize(g);
        if (++i == days.lunar.size()) i = 0;
    }
}
BENCHMARK(BM_LunarToSolar);

void BM_FourPillars(benchmark::State& state) {
    const Days& days = AllDays();
    ChineseCalendar c;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.FourPillars(days.solar[i]));
        if (++i == days.solar.size()) i = 0;
    }
}
BENCHMARK(BM_FourPillars);

// Every day of the range Gregorian -> lunar -> Gregorian; items are days.
void BM_WholeRangeRoundTrip(benchmark::State& state) {
    const Days& days = AllDays();
    ChineseCalendar c;
    std::string message;
    for (auto _ : state) {
        int ok = 0;
        for (const YiTime& t : days.solar) {
            YiTime l, g;
            int16_t leap = c.SolarToLunar(t, l);
            // Counts a day as a round trip only if the conversion succeeds and the day of month
            // comes back the same.
            ok += c.LunarToSolar(l, leap, g, message) && g.day == t.day;
        }
        benchmark::DoNotOptimize(ok);
    }
    // Reports throughput in days: every iteration converts the whole table.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.solar.size()));
}
BENCHMARK(BM_WholeRangeRoundTrip)->Unit(benchmark::kMillisecond);

// One month of the month view (every day's weekday, lunar date and name, the two terms), cycling
// through every month of the range; items are months.
void BM_ComputeCalendarMonth(benchmark::State& state) {
    int year = chenglan::kCalendarFirstYear, month = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chenglan::ComputeCalendarMonth(year, month));
        // Month runs 1 to 12, then the year advances; December of kCalendarLastYear wraps to
        // January of kCalendarFirstYear.
        if (++month == 13) {
            month = 1;
            if (++year > chenglan::kCalendarLastYear) year = chenglan::kCalendarFirstYear;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeCalendarMonth)->Unit(benchmark::kMicrosecond);

}  // namespace
