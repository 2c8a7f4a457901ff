// A chart laid out for a cast at chosen pillars, with the use god selected and the evaluation
// records filled as a reading fills them: charts for the topic tests and benchmarks without the
// calendar.
#pragma once

#include <cstdint>

#include "engine/Chart.h"
#include "engine/ChartData.h"
#include "engine/Hexagrams.h"
#include "engine/LineStrength.h"
#include "engine/RelationLine.h"
#include "engine/Symbols.h"
#include "engine/UseGod.h"

namespace chenglan::fixtures {

// Pillars are sexagenary numbers (1 = 甲子 .. 59 = 壬戌, 0 = 癸亥).
struct CastAt {
    const char* lines;  // top line first
    int month;
    int day;
    int useGod = 0;
    int year = 1;
};

inline ChartData LaidOut(const CastAt& at) {
    ChartData chart{};
    chart.pillars = {static_cast<std::int16_t>(at.year), static_cast<std::int16_t>(at.month),
                     static_cast<std::int16_t>(at.day), 1};
    LayOutChart(chart, at.lines, ChangedLines(at.lines), false);
    SelectUseGod(chart, at.useGod, false);
    FillEvaluationRecords(chart, false);
    return chart;
}

}  // namespace chenglan::fixtures
