// Helpers of the topic tests: sweeps over many casts and checks for sentences.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ChartData.h"
#include "engine/Hexagrams.h"
#include "tests/engine/LaidOutChart.h"
#include "text/Gbk.h"

namespace chenglan::fixtures {

// Calls check(lines, chart) for every hexagram static, with each single moving line and with the
// pairs of moving lines (1, 4), (2, 5), (3, 6), in three months and on three days; the use god
// varies with the cast.
template <class Check>
void ForManyCasts(Check check) {
    const int movingSets[10][2] = {{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1},
                                   {4, -1},  {5, -1}, {0, 3},  {1, 4},  {2, 5}};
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

}  // namespace chenglan::fixtures
