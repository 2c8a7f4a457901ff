// Small hand-made charts for the analysis tests, and a GBK comparison that prints UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/Chart.h"
#include "engine/ChartData.h"
#include "engine/Hexagrams.h"
#include "engine/Symbols.h"
#include "text/Gbk.h"

namespace chenglan::fixture {

// A zeroed chart with month and day pillars (sexagenary numbers) set; no line moves.
inline ChartData PillarChart(int monthPillar, int dayPillar) {
    ChartData chart{};
    chart.pillars = {1, static_cast<std::int16_t>(monthPillar), static_cast<std::int16_t>(dayPillar), 1};
    return chart;
}

// Makes line index `line` of a hand-made chart an old yang line on `branch` that changes into
// `changed`.
inline void SetMovingLine(ChartData& chart, int line, int branch, int changed) {
    const std::size_t k = static_cast<std::size_t>(line);
    chart.main.lines[5 - k] = '3';
    chart.lineBranch[k] = static_cast<std::uint8_t>(branch);
    chart.changedBranch[k] = static_cast<std::uint8_t>(changed);
    chart.movingCount = static_cast<std::uint8_t>(MovingCount(std::string_view(chart.main.lines, 6)));
}

// Sexagenary number of a stem and branch index pair (甲子 = 1 .. 癸亥 = 0).
inline int GanZhi(int stem, int branch) {
    for (int n = 0; n < 60; ++n)
        if (n % 10 == stem && n % 12 == branch) return n;
    ADD_FAILURE() << "no such pillar " << stem << "/" << branch;
    return 0;
}

// A chart laid out by hand: the cast (top line first) and the na-jia branches of the main and
// changed figures (first line first) as written out in the test; relations against the main
// palace, spirits from the day stem, the three hexagrams from the cast.
inline ChartData HandChart(std::string_view lines, std::array<int, 6> branches, std::array<int, 6> changed,
                           int monthPillar, int dayPillar) {
    ChartData chart = PillarChart(monthPillar, dayPillar);
    chart.main = MakeHexagramInfo(lines);
    chart.changed = MakeHexagramInfo(ChangedLines(lines));
    chart.mutual = MakeHexagramInfo(MutualLines(lines));
    chart.movingCount = static_cast<std::uint8_t>(MovingCount(lines));
    for (std::size_t k = 0; k < 6; ++k) {
        chart.lineBranch[k] = static_cast<std::uint8_t>(branches[k]);
        chart.changedBranch[k] = static_cast<std::uint8_t>(changed[k]);
        chart.lineRelation[k] =
            static_cast<std::uint8_t>(RelationOf(BranchElement(branches[k]), chart.main.palaceElement));
        chart.spirits[k] = static_cast<std::uint8_t>((FirstSpirit(dayPillar % 10) + static_cast<int>(k)) % 6);
    }
    return chart;
}

// Equality of two GBK texts; a failure shows both as readable UTF-8 and the first differing byte.
inline ::testing::AssertionResult GbkEqual(const char*, const char*, std::string_view actual,
                                           std::string_view expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // The first differing character, walking whole GBK characters.
    std::size_t at = 0;
    for (std::size_t n; at < actual.size(); at += n) {
        n = GbkCharLength(actual, at);
        if (actual.substr(at, n) != expected.substr(at, n)) break;
    }
    return ::testing::AssertionFailure() << "texts differ from byte " << at
                                         << "\n  actual:   " << Utf8ForDisplay(actual)
                                         << "\n  expected: " << Utf8ForDisplay(expected)
                                         << "\n  actual from there:   " << Utf8ForDisplay(actual.substr(at))
                                         << "\n  expected from there: "
                                         << Utf8ForDisplay(expected.substr(std::min(at, expected.size())));
}

#define EXPECT_GBK_EQ(actual, expected) EXPECT_PRED_FORMAT2(::chenglan::fixture::GbkEqual, actual, expected)

}  // namespace chenglan::fixture
