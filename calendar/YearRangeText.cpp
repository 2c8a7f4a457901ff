/*
 * Builds each refusal around First() and Last(), the calendar's first and last years as decimal
 * text, so every message follows kCalendarFirstYear and kCalendarLastYear (e.g. 1900-2050).
 */
#include "calendar/YearRangeText.h"

#include "calendar/YearRange.h"

namespace chenglan {
namespace {

std::string First() { return std::to_string(kCalendarFirstYear); }
std::string Last() { return std::to_string(kCalendarLastYear); }

}  // namespace

std::string YearRangeText() { return "年份在" + First() + "-" + Last() + "之间"; }

std::string BeyondCalendarText() { return "时间越界，" + YearRangeText(); }

std::string CastingYearRangeText() { return "起卦年份在 " + First() + "-" + Last() + "之间,请重新输入！"; }

std::string RecordYearRangeText() { return "年份必须在" + First() + "到" + Last() + "年之间"; }

}  // namespace chenglan
