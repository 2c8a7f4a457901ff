// The plum-blossom (梅花) reading of a cast: body and use trigrams, their month strength,
// supporters among the mutual and changed trigrams, marks of the hexagram, the topic texts of
// meihy.dat and the hexagram's judgment.
#pragma once

#include <string>

#include "engine/ChartData.h"
#include "engine/PlumTopicTexts.h"

namespace chenglan {

// Points of a trigram's month strength by strength index 旺 相 休 囚 死.
inline constexpr int kTrigramMonthPoints[5] = {100, 80, 60, 50, 35};

// Strength index (旺 相 休 囚 死) of a trigram against the month branch.
int TrigramMonthStrength(int trigram, int monthBranch);

// True when the body (体卦) is the upper trigram of the main hexagram: with exactly one moving
// line, the trigram without it; otherwise the trigram away from the world line.
bool BodyIsUpper(const ChartData& chart);

// The reading text ("卦像解析：　\r\n" ... "★主卦解说：" + judgment) for the plum pane.
// `meihyPath` is the full path of dat/meihy.dat in the application directory; a missing file,
// section or key leaves out those topic lines. `topics` keeps the file's lines between readings.
std::string PlumReading(const ChartData& chart, PlumTopicTexts& topics, const std::string& meihyPath);
std::string PlumReading(const ChartData& chart, const std::string& meihyPath);

}  // namespace chenglan
