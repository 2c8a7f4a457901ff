// The six-line chart of a cast: the three hexagrams, na-jia branches and stems, relations,
// spirits, hidden spirits, 卦身, and the marks read after the texts (void branches, trigram
// clashes). Pure functions of the cast, the pillars and the 乾 setting.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/ChartData.h"

namespace chenglan {

// Na-jia stem of a trigram standing above (upper) or below: the outer stem, except 乾 甲 and
// 坤 乙 below.
int NajiaStem(int trigram, bool upper);
// First spirit (of the first line) by the day stem: 甲乙 青龙, 丙丁 朱雀, 戊 勾陈, 己 螣蛇,
// 庚辛 白虎, 壬癸 玄武.
int FirstSpirit(int dayStem);

// Fills a HexagramInfo from a six-character cast; `lines` is kept as given in its line field.
HexagramInfo MakeHexagramInfo(std::string_view lines);
// Static top-first lines of the mutual hexagram (互卦) of a cast.
std::string MutualLines(std::string_view lines);

// Lays out the chart of `mainLines` / `changedLines` into `chart`, whose pillars are set:
// the three hexagrams, movingCount, branches, stems and relations of the main and changed
// figures, spirits, hidden spirits and 卦身. Leaves the use-god block, voidBranches,
// trigramChange and the evaluation records alone.
void LayOutChart(ChartData& chart, std::string_view mainLines, std::string_view changedLines, bool qianFromWu);

// How the trigram in place 0 (upper) or 1 (lower) turns into the changed hexagram's trigram there:
// 反吟 when the two trigrams' elements overcome one another, 伏吟 when the trigram changed while
// the branch of its middle line stayed the same. A trigram may be both.
struct TrigramClash {
    bool reversed = false;  // 反吟
    bool hidden = false;    // 伏吟
};
TrigramClash TrigramClashAt(const ChartData& chart, int place);

// The 反吟/伏吟 marks of the upper (0) and lower (1) trigram: 0, 1 (反吟) or 2 (伏吟, which wins).
std::array<std::uint8_t, 2> TrigramChanges(const ChartData& chart);

// The last step of a reading: the void branches of the day, the clash marks of the trigrams and
// the seven evaluation records (one per relation, the world line, the response line).
void FillEvaluationRecords(ChartData& chart, bool qianFromWu);

}  // namespace chenglan
