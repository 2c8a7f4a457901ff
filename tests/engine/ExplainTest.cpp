#include <gtest/gtest.h>

#include "AnalysisFixture.h"
#include "engine/Explain.h"

namespace chenglan {
namespace {

using namespace fixture;

// 乾为天 still, in the 庚午 month on 甲戌 (void 申 酉).
ChartData QianChart() {
    return HandChart("111111", {kBranchZi, kBranchYin, kBranchChen, kBranchWu, kBranchShen, kBranchXu},
                     {kBranchZi, kBranchYin, kBranchChen, kBranchWu, kBranchShen, kBranchXu}, GanZhi(7, kBranchWu),
                     GanZhi(1, kBranchXu));
}

TEST(ExplainLine, ChartRowsOfACoinCast) {
    const ChartData chart = QianChart();
    EXPECT_GBK_EQ(ExplainLine(chart, 0, 9), "6爻戌土相于月令,冠带于日辰。");
    EXPECT_GBK_EQ(ExplainLine(chart, 0, 19), "1爻子水囚于月令,冠带于日辰,子午1爻与月令相冲。");
    EXPECT_GBK_EQ(ExplainLine(chart, 0, 15), "3爻辰土相于月令,冠带于日辰,辰戌3爻与日辰相冲。");
    for (int n : {0, 7, 8, 10, 18, 20, 21}) EXPECT_EQ(ExplainLine(chart, 0, n), "") << n;
}

TEST(ExplainLine, NumberAndCharacterCastsMoveTheRowsDownTwoLines) {
    const ChartData chart = QianChart();
    for (int method : {3, 4}) {
        EXPECT_EQ(ExplainLine(chart, method, 9), "");
        EXPECT_EQ(ExplainLine(chart, method, 11), ExplainLine(chart, 0, 9));
        EXPECT_EQ(ExplainLine(chart, method, 21), ExplainLine(chart, 0, 19));
        EXPECT_EQ(ExplainLine(chart, method, 23), "");
    }
}

TEST(ExplainLine, NothingBeforeTheFirstReading) {
    ChartData chart = QianChart();
    chart.pillars[0] = -1;
    EXPECT_EQ(ExplainLine(chart, 0, 9), "");
}

TEST(ExplanationText, FromTheMarkerOn) {
    const std::string reading = "header line\r\n爻像解析：　\r\n【用神】...";
    const std::string plum = "plum header\r\n卦像解析：　\r\n  ◇体卦为...";
    EXPECT_EQ(ExplanationText(reading, plum, 0), "爻像解析：　\r\n【用神】...");
    EXPECT_EQ(ExplanationText(reading, plum, 1), "卦像解析：　\r\n  ◇体卦为...");
    // The plum page without its marker, and a marker within the first ten bytes, give nothing.
    EXPECT_EQ(ExplanationText(reading, "plum header only", 1), "");
    EXPECT_EQ(ExplanationText("123456789爻像解析：　x", plum, 0), "");
    EXPECT_EQ(ExplanationText("1234567890爻像解析：　x", plum, 0), "爻像解析：　x");
}

TEST(ExplanationText, MarkerIsFoundOnCharacterBoundariesOnly) {
    // "\xB0\xD8" is one character whose trail byte begins the marker's bytes, so the marker's
    // bytes occur (misaligned) before the real marker.
    const std::string marker = "爻像解析：　";
    ASSERT_EQ(marker.substr(0, 2), "\xD8\xB3");
    const std::string source = "0123456789\xB0" + marker + "\xA1" + marker + "text";
    EXPECT_EQ(ExplanationText(source, "", 0), marker + "text");
}

}  // namespace
}  // namespace chenglan
