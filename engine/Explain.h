// Explanations on demand: a chart row's strength clause and the analysis part of a reading.
#pragma once

#include <string>
#include <string_view>

#include "engine/ChartData.h"

namespace chenglan {

// Strength clause of the chart row on text line `n` (1-based) of the six-line pane, e.g.
// "6爻戌土相于月令,冠带于日辰。"; empty when `n` is not a chart row or no chart is laid out
// (year pillar -1). `method` is the query's casting method (3 and 4 move the rows down two lines).
std::string ExplainLine(const ChartData& chart, int method, int n);

// The analysis section of a reading: page 0 takes `readingText` from "爻像解析：　" on, any other
// page `plumText` from "卦像解析：　" on; empty when the marker is absent or within the first ten
// bytes.
std::string ExplanationText(std::string_view readingText, std::string_view plumText, int page);

}  // namespace chenglan
