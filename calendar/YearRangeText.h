// The messages that refuse a year outside the calendar's years (calendar/YearRange.h), as GBK
// text built from those years: the one place that words them. This header holds no Chinese text,
// so window code may include it (and convert the messages as any core text).
#pragma once

#include <string>

namespace chenglan {

// A year outside the calendar (a date typed or looked up, a reading's casting time).
std::string YearRangeText();
// A moment the calendar cannot follow: a lunar date or an hour of 23 that runs past the last year.
std::string BeyondCalendarText();
// The casting year of the time dialogs, with the request to enter it again.
std::string CastingYearRangeText();
// The years of a case record or of a search over the records.
std::string RecordYearRangeText();

}  // namespace chenglan
