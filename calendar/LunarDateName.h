// Names of a lunar date as calendars print them (GBK): the month with a leap mark and the day
// with its "chu" prefix for the first ten days. This header holds no Chinese text.
#pragma once

#include <string>

namespace chenglan {

// The month: the leap mark for a leap month, then the first-month name for month 1 or the
// numeral of the month, then the word for month (e.g. the leap eleventh month).
std::string LunarMonthName(int month, bool leap);
// The day 1-30: the numeral, prefixed "chu" for days 1-10 (chu-yi ... chu-shi, shi-yi ... san-shi).
std::string LunarDayName(int day);
// Month name followed by day name, as under each day of the month grid.
std::string LunarDateName(int month, int day, bool leap);

}  // namespace chenglan
