// The use-god (用神) analysis that closes every six-line reading, and its shared pieces.
#pragma once

#include <string>

#include "engine/ChartData.h"

namespace chenglan {

// Fills the use-god block of `chart` for `relation` (0..4): line, count, branch and element
// from FindRelationLine, the relation, and the four auxiliary elements and relations
// (原神, 忌神, 仇神, 泄神). Needs the main hexagram laid out.
void SelectUseGod(ChartData& chart, int relation, bool qianFromWu);

// The analysis section ("爻像解析：　\r\n【用神】...") for the caller to append to the reading.
// Needs SelectUseGod to have run on the same chart.
std::string AnalyseUseGod(const ChartData& chart);

// The fulfilment-time text for a key line: its count (0 = hidden), strength score, line index
// and branch.
std::string ResponseTiming(const ChartData& chart, int count, int score, int line, int branch);

// Star labels (天乙 太极 驿马 ... 羊刃, each followed by a space) of the branch of line index
// `line`, or five spaces when none; always followed by three spaces.
std::string LineStars(const ChartData& chart, int line);

}  // namespace chenglan
