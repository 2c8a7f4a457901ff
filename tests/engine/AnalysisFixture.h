// Small hand-made charts for the analysis tests, and a GBK comparison that prints UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/ChartData.h"
#include "text/Gbk.h"

namespace chenglan::testing {

// A zeroed chart with month and day pillars (sexagenary numbers) set; no line moves.
inline ChartData PillarChart(int monthPillar, int dayPillar) {
    ChartData chart{};
    chart.pillars = {1, static_cast<std::int16_t>(monthPillar), static_cast<std::int16_t>(dayPillar), 1};
    return chart;
}

// Sexagenary number of a stem and branch index pair (甲子 = 1 .. 癸亥 = 0).
inline int GanZhi(int stem, int branch) {
    for (int n = 0; n < 60; ++n)
        if (n % 10 == stem && n % 12 == branch) return n;
    ADD_FAILURE() << "no such pillar " << stem << "/" << branch;
    return 0;
}

#define EXPECT_GBK_EQ(actual, expected) \
    EXPECT_EQ(::chenglan::Utf8ForDisplay(actual), ::chenglan::Utf8ForDisplay(expected))

}  // namespace chenglan::testing
