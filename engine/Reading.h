// A composed reading as a value: what the engine made of one query. The window and the command
// line show it, save it and judge it; nothing in it refers back to whoever composed it.
#pragma once

#include <optional>
#include <string>

#include "calendar/ChineseCalendar.h"
#include "engine/ChartData.h"
#include "engine/QueryInfo.h"
#include "engine/ReadingDisplay.h"

namespace chenglan {

struct Reading {
    // The query as composed, its leapMonth set to the leap flag of lunarDate.
    QueryInfo query{};
    YiTime chartTime{};  // the Gregorian moment the chart is laid out for
    YiTime lunarDate{};  // the lunar date of the chart's day (the next day from 23:00 on)
    // The chart with its use-god block, void branches, trigram marks and evaluation records: what
    // the topic judgments and the line explanations read.
    ChartData chart{};
    ReadingPanes panes;  // the six-line and the plum-blossom reading, each with its style spans
    std::string memo;    // the six-line reading from its analysis heading on (empty without one)
};

// A reading, or the GBK message that says why the query was refused.
struct ComposedReading {
    std::optional<Reading> reading;
    std::string error;  // empty with a reading
};

}  // namespace chenglan
