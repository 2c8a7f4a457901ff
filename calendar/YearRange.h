// The years the calendar covers, and with it every casting time, chart and calendar view: its
// generated tables hold one row per year from the first to the last. No Chinese text here, so
// window code may include it.
#pragma once

namespace chenglan {

inline constexpr int kCalendarFirstYear = 1900;
inline constexpr int kCalendarLastYear = 2050;
inline constexpr int kCalendarYears = kCalendarLastYear - kCalendarFirstYear + 1;

// True for a year the calendar covers.
constexpr bool InCalendarYears(int year) { return year >= kCalendarFirstYear && year <= kCalendarLastYear; }

}  // namespace chenglan
