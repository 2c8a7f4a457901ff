// The chart as text: the six-line chart of the reading pane and the header of the plum-blossom
// pane, laid out to the byte for a fixed-width font (a Chinese character takes two columns).
#pragma once

#include <array>
#include <string>

#include "engine/ChartData.h"

namespace chenglan {

// The four pillars as "%4s%s年%4s%s月%4s%s日%4s%s时" (each stem right-aligned in four bytes).
std::string PillarsText(const ChartData& chart);

// The six-line chart: pillars and 卦身, the names with the void branches `voids` of the day,
// and one row per line from the sixth down, each followed by a blank line. `showStems` adds the
// na-jia stems before the branches (hidden spirits included).
std::string ChartText(const ChartData& chart, bool showStems, std::array<int, 2> voids);

// The plum-pane header: pillars, the names of the main (and with moving lines the mutual and
// changed) hexagrams, the column headings and the block pictures, columns at bytes 2, 16, 30.
std::string PlumHeaderText(const ChartData& chart);

}  // namespace chenglan
