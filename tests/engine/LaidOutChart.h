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

namespace chenglan::testing {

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
    const auto voids = VoidBranches(chart.dayPillar());
    chart.voidBranches = {static_cast<std::uint8_t>(voids[0]), static_cast<std::uint8_t>(voids[1])};
    chart.trigramChange = TrigramChanges(chart);
    const int monthElement = BranchElement(chart.monthBranch());
    auto fill = [&](LineEval& e, int line, int count, int branch) {
        const LineEvaluation ev = EvaluateLine(chart, line, branch);
        e = LineEval{};
        e.line = static_cast<std::uint8_t>(line);
        e.branch = static_cast<std::uint8_t>(branch);
        e.count = static_cast<std::uint8_t>(count);
        e.score = ev.score;
        e.castValue = static_cast<std::uint8_t>(chart.main.lines[5 - line] - '0');
        e.element = static_cast<std::uint8_t>(BranchElement(branch));
        e.monthStrength = static_cast<std::uint8_t>(MonthStrength(e.element, monthElement));
        e.change = ev.change;
    };
    for (int r = 0; r < 5; ++r) {
        const RelationLine found = FindRelationLine(chart, r, false);
        fill(chart.relationEvals[static_cast<std::size_t>(r)], found.line, found.count, found.branch);
    }
    fill(chart.worldEval, chart.main.world, 1, chart.lineBranch[chart.main.world]);
    fill(chart.responseEval, chart.main.response, 1, chart.lineBranch[chart.main.response]);
    return chart;
}

}  // namespace chenglan::testing
