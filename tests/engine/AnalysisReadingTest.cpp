// The analysis inside whole readings composed by the engine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "AnalysisFixture.h"
#include "engine/Explain.h"
#include "engine/LineStrength.h"
#include "engine/Plum.h"
#include "engine/ReadingEngine.h"
#include "engine/UseGod.h"

namespace chenglan {
namespace {

using namespace fixture;
namespace fs = std::filesystem;

// 天风姤 on 2014-02-22 12:00 (丙寅 month, 甲子 day), the chart the hand-made tests use.
constexpr std::array<int, 6> kGou = {kBranchChou, kBranchHai, kBranchYou, kBranchWu, kBranchShen, kBranchXu};

// Each test gets a temporary directory named by process id and test name, so tests running in
// other processes at once do not collide. It holds a one-section meihy.dat that the engine and
// PlumReading read. TearDown deletes the whole directory.
class AnalysisReading : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("chenglan_analysis_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "dat");
        // The only judgment is 婚姻 under 巽卦, which the plum check below expects as "  婚姻：巽婚".
        std::ofstream(dir_ / "dat" / "meihy.dat", std::ios::binary) << "[巽卦]\r\n婚姻=巽婚\r\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The reading of `lines` with the use god `relation` and casting `method`.
    Reading Compose(const char* lines, int relation, int method) {
        QueryInfo q = EmptyQuery();
        SetQueryText(q.asker, "某人");
        SetQueryText(q.matter, "关心的事情");
        SetQueryText(q.mainLines, lines);
        SetQueryText(q.changedLines, ChangedLines(lines).c_str());
        // This cast time gives the 丙寅 month and 甲子 day that the hand chart below is built with.
        q.castTime = {2014, 2, 22, 12, 0};
        q.useGodRelation = static_cast<std::uint8_t>(relation);
        q.method = static_cast<std::uint8_t>(method);
        ComposedReading composed = ReadingEngine(dir_.string()).Compose(q, "铜钱摇卦", {});
        // On failure the error is recorded, and an empty Reading is returned so the test goes on
        // and fails on its own checks.
        EXPECT_TRUE(composed.reading) << composed.error;
        return composed.reading ? std::move(*composed.reading) : Reading{};
    }

    fs::path dir_;
};

// The text lines of a pane (1-based through index n - 1), whatever the line ends.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The text is split at LF and a trailing CR is dropped. The piece after the last LF is always
    // kept, so "a\r\nb\n" gives {"a", "b", ""}.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST_F(AnalysisReading, TheEnginesChartGivesTheHandChartsAnalysisAndPlumReading) {
    const Reading r = Compose("111112", kWealth, 0);
    const std::string& readingText = r.panes.sixLine.text;
    const std::string& plumText = r.panes.plum.text;
    // Under the fixture's numbering, where 甲子 is 1, stem 3 with 寅 is the 丙寅 month and stem 1 with
    // 子 is the 甲子 day.
    ChartData hand = HandChart("111112", kGou, kGou, GanZhi(3, kBranchYin), GanZhi(1, kBranchZi));
    SelectUseGod(hand, kWealth, false);
    const std::string analysis = AnalyseUseGod(hand);
    // The analysis of the hand chart must appear verbatim inside the engine's six-line pane, which
    // shows the two charts agree.
    const std::size_t at = readingText.find(analysis);
    ASSERT_NE(at, std::string::npos) << Utf8ForDisplay(readingText);
    // The memo and 解释 show the reading from the analysis on.
    EXPECT_EQ(ExplanationText(readingText, plumText, 0), readingText.substr(at));
    EXPECT_EQ(r.memo, readingText.substr(at));

    const std::string plum = PlumReading(hand, (dir_ / "dat" / "meihy.dat").string());
    EXPECT_NE(plum.find("  婚姻：巽婚\n"), std::string::npos);
    const std::size_t plumAt = plumText.find(plum);
    ASSERT_NE(plumAt, std::string::npos) << Utf8ForDisplay(plumText);
    // Index 1 selects the plum pane, and the explanation is that pane from the plum reading on.
    EXPECT_EQ(ExplanationText(readingText, plumText, 1), plumText.substr(plumAt));
}

TEST_F(AnalysisReading, ExplainLineNamesTheRowsOfThePane) {
    for (int method : {0, 3}) {
        const Reading r = Compose("111112", kWealth, method);
        const std::vector<std::string> lines = TextLines(r.panes.sixLine.text);
        // Method 3 puts the chart rows two text lines lower than method 0.
        const int first = method == 3 ? 11 : 9;
        for (int k = 6; k >= 1; --k) {
            const int n = first + 2 * (6 - k);
            const int branch = r.chart.lineBranch[static_cast<std::size_t>(k - 1)];
            // The pane row on text line n shows line k's relation, branch and element ...
            const std::string shown = std::string(RelationName(r.chart.lineRelation[k - 1])) +
                                      std::string(BranchName(branch)) + std::string(ElementName(BranchElement(branch)));
            ASSERT_LT(static_cast<std::size_t>(n - 1), lines.size());
            EXPECT_NE(lines[static_cast<std::size_t>(n - 1)].find(shown), std::string::npos)
                << "method " << method << " line " << n << ": " << Utf8ForDisplay(lines[n - 1]);
            // ... and its explanation is that line's clause.
            const std::string label = std::to_string(k) + "爻";
            EXPECT_GBK_EQ(ExplainLine(r.chart, method, n), label + DescribeLine(r.chart, label, k - 1, branch).text);
            // The text line between two rows has no explanation.
            EXPECT_EQ(ExplainLine(r.chart, method, n + 1), "");
        }
        // The text line two above the first row, which would be a seventh line's row, also has
        // none.
        EXPECT_EQ(ExplainLine(r.chart, method, first - 2), "");
    }
}

}  // namespace
}  // namespace chenglan
