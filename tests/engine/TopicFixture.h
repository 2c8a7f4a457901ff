// Charts for the topic tests: a cast laid out for chosen pillars, with the use god selected and
// the evaluation records filled as a reading fills them, and helpers to look for sentences.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Chart.h"
#include "engine/ChartData.h"
#include "engine/Hexagrams.h"
#include "engine/LineStrength.h"
#include "engine/RelationLine.h"
#include "engine/Symbols.h"
#include "engine/UseGod.h"
#include "text/Gbk.h"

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

// Calls check(lines, chart) for every hexagram static, with each single moving line and with the
// pairs of moving lines (1, 4), (2, 5), (3, 6), in three months and on three days; the use god
// varies with the cast.
template <class Check>
void ForManyCasts(Check check) {
    const int movingSets[10][2] = {{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}, {0, 3}, {1, 4}, {2, 5}};
    for (int n = 0; n < 64; ++n) {
        const std::string still = HexagramLines(n);
        for (int set = 0; set < 10; ++set) {
            std::string lines = still;
            for (int line : movingSets[set])
                if (line >= 0) lines[static_cast<std::size_t>(5 - line)] += 2;
            for (int month : {1, 5, 9})
                for (int day : {1, 18, 46}) check(lines, LaidOut({lines.c_str(), month, day, (n + set) % 5}));
        }
    }
}

// Number of times `sentence` occurs in `text`.
inline int Occurrences(std::string_view text, std::string_view sentence) {
    int n = 0;
    for (std::size_t at = text.find(sentence); at != std::string_view::npos; at = text.find(sentence, at + 1)) ++n;
    return n;
}

// Expects every sentence of `present` in the text and none of `absent`; failures show UTF-8.
inline void ExpectSentences(const std::string& text, const std::vector<std::string_view>& present,
                            const std::vector<std::string_view>& absent) {
    for (std::string_view s : present)
        EXPECT_GE(Occurrences(text, s), 1) << "missing: " << Utf8ForDisplay(s) << "\nin: " << Utf8ForDisplay(text);
    for (std::string_view s : absent)
        EXPECT_EQ(Occurrences(text, s), 0) << "unexpected: " << Utf8ForDisplay(s) << "\nin: " << Utf8ForDisplay(text);
}

}  // namespace chenglan::testing
