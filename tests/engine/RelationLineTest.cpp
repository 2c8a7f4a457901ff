#include <gtest/gtest.h>

#include "AnalysisFixture.h"
#include "engine/RelationLine.h"

namespace chenglan {
namespace {

using namespace fixture;

// 天风姤 (first line yin): 丑亥酉 below, 午申戌 above; world on line 1, response on line 4.
// Relations against 金: 父母 on lines 1 and 6, 子孙 2, 兄弟 3 and 5, 官鬼 4; no 妻财.
constexpr std::array<int, 6> kGouBranches = {kBranchChou, kBranchHai, kBranchYou, kBranchWu, kBranchShen, kBranchXu};

ChartData Gou(std::string_view lines) { return HandChart(lines, kGouBranches, kGouBranches, 1, 1); }

void ExpectLine(const RelationLine& found, int line, int count, int branch) {
    EXPECT_EQ(found.line, line);
    EXPECT_EQ(found.count, count);
    EXPECT_EQ(found.branch, branch);
}

TEST(FindRelationLine, AbsentRelationTakesThePureHexagramsLine) {
    const ChartData chart = Gou("111112");
    ExpectLine(FindRelationLine(chart, kWealth, false), 1, 0, kBranchYin);  // 乾 子寅辰..: 寅 on line 2
    ExpectLine(FindRelationLine(chart, kWealth, true), 4, 0, kBranchYin);   // 乾 午申戌子寅辰: line 5
    ExpectLine(FindRelationLine(chart, kOfficial, false), 3, 1, kBranchWu);
}

TEST(FindRelationLine, TwoLinesOfARelation) {
    // Static: the world line (line 1) before the other.
    ExpectLine(FindRelationLine(Gou("111112"), kParent, false), 0, 2, kBranchChou);
    // The single moving line wins even against the world line.
    ExpectLine(FindRelationLine(Gou("311112"), kParent, false), 5, 2, kBranchXu);
    // Both moving: back to the world line.
    ExpectLine(FindRelationLine(Gou("311114"), kParent, false), 0, 2, kBranchChou);
    // Neither world nor response: the nearer to the world line (lines 3 and 5, world 1).
    ExpectLine(FindRelationLine(Gou("111112"), kBrother, false), 2, 2, kBranchYou);
}

TEST(FindRelationLine, ResponseLineAndTieGoToTheLowerLine) {
    // A hand-made block: world on line 3, response on line 6.
    ChartData chart = Gou("111112");
    chart.main.world = 2;
    chart.main.response = 5;
    chart.lineRelation = {kBrother, kParent, kOffspring, kWealth, kBrother, kParent};
    // 父母 on lines 2 and 6: the response line.
    ExpectLine(FindRelationLine(chart, kParent, false), 5, 2, kBranchXu);
    // 兄弟 on lines 1 and 5, both two lines from the world: the lower one.
    ExpectLine(FindRelationLine(chart, kBrother, false), 0, 2, kBranchChou);
}

}  // namespace
}  // namespace chenglan
