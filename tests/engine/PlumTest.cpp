#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "AnalysisFixture.h"
#include "engine/Plum.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

using namespace fixture;

constexpr std::array<int, 6> kGou = {kBranchChou, kBranchHai, kBranchYou, kBranchWu, kBranchShen, kBranchXu};  // 天风姤
constexpr std::array<int, 6> kXunWei = {kBranchChou, kBranchHai, kBranchYou,
                                        kBranchWei,  kBranchSi,  kBranchMao};  // 巽为风
constexpr std::array<int, 6> kQian = {kBranchZi, kBranchYin,  kBranchChen,
                                      kBranchWu, kBranchShen, kBranchXu};  // 乾为天, 雷天大壮
const int kMonth = GanZhi(3, kBranchYin);                                  // 丙寅: 木 旺, 金 囚
const int kDay = GanZhi(1, kBranchZi);

class PlumReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = ::testing::TempDir() + "plum_meihy_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                ".dat";
        // 巽卦 holds only 出行 and 婚姻, written in that order.
        std::ofstream(path_, std::ios::binary) << "[乾卦]\r\n家宅=乾宅\r\n疾病=乾病\r\n"
                                               << "[巽卦]\r\n出行=巽行\r\n婚姻=巽婚\r\n";
    }
    void TearDown() override { std::remove(path_.c_str()); }
    std::string path_;
};

TEST_F(PlumReadingTest, StillCast) {
    // No moving line: no 互卦 line, no supporters, no clash notes; the body follows the world
    // (line 1, so the lower 巽). The topics come in key order.
    const ChartData chart = HandChart("111112", kGou, kGou, kMonth, kDay);
    EXPECT_GBK_EQ(PlumReading(chart, path_),
                  "卦像解析：　\r\n  ◇体卦为下卦巽木旺于月令。\n  ◇用卦为上卦乾金囚于月令。"
                  "用克体，百事凶，不利办事。\n★梅花易数断：\n  婚姻：巽婚\n  出行：巽行\n★主卦解说：" +
                      std::string(TextTable::Get(1502)));
    EXPECT_FALSE(TextTable::Get(1502).empty());
}

TEST_F(PlumReadingTest, BalancedSupportAndOuterClash) {
    // 天风姤 with the fourth line moving into 巽为风: one moving line above, so the body is
    // the lower 巽. Supporters 巽 巽 (200) against 乾 乾 乾 (150): 50 apart is still balanced.
    const ChartData chart = HandChart("113112", kGou, kXunWei, kMonth, kDay);
    EXPECT_GBK_EQ(PlumReading(chart, path_),
                  "卦像解析：　\r\n★互卦：乾为天(乾宫)。\r\n  ◇体卦为下卦巽木旺于月令。"
                  "\n  ◇用卦为上卦乾金囚于月令。用克体，百事凶，不利办事。"
                  "\n  ◇查主、互、变三卦，生助体卦的卦数有 2个,力量:200。克泄耗体卦的卦数有 3个,力量:150。"
                  "生克力量均衡，体卦不得生也不得助，要看体卦自身论断。"
                  "\n  ◇外卦反吟，有他人或它物不安之像，不利测事。"
                  "\n★梅花易数断：\n  婚姻：巽婚\n  出行：巽行\n★主卦解说：" +
                      std::string(TextTable::Get(1502)));
}

TEST_F(PlumReadingTest, TwoMovingLinesFollowTheWorldAndOneTrigramGetsBothNotes) {
    // 乾为天 with lines 5 and 6 moving into 雷天大壮: the body follows the world (line 6, upper).
    // The upper 乾 turns into 震 (金 against 木: 反吟) with 申 kept on its middle line (伏吟).
    const ChartData chart = HandChart("331111", kQian, kQian, kMonth, kDay);
    EXPECT_GBK_EQ(PlumReading(chart, path_),
                  "卦像解析：　\r\n★互卦：乾为天(乾宫)。\r\n  ◇体卦为上卦乾金囚于月令。"
                  "\n  ◇用卦为下卦乾金囚于月令。体用比和，百事顺遂，谋事易成。"
                  "\n  ◇查主、互、变三卦，生助体卦的卦数有 4个,力量:200。克泄耗体卦的卦数有 1个,力量:100。"
                  "体卦得生有力，外来助力大，百事顺利。"
                  "\n  ◇外卦反吟，有他人或它物不安之像，不利测事。"
                  "\n  ◇外卦伏吟，有他人或它物忧虑呻吟之像，不利测事。"
                  "\n★梅花易数断：\n  家宅：乾宅\n  疾病：乾病\n★主卦解说：" +
                      std::string(TextTable::Get(1501)));
}

TEST_F(PlumReadingTest, OneMovingLineAboveMakesTheLowerTrigramTheBody) {
    // 乾为天's world is line 6, but its only moving line is the sixth: the body is below.
    const ChartData chart = HandChart(
        "311111", kQian, {kBranchZi, kBranchYin, kBranchChen, kBranchWu, kBranchShen, kBranchWei}, kMonth, kDay);
    const std::string text = PlumReading(chart, path_);
    EXPECT_NE(text.find("  ◇体卦为下卦乾金囚于月令。\n  ◇用卦为上卦乾金"), std::string::npos) << Utf8ForDisplay(text);
}

TEST_F(PlumReadingTest, WanderingAndReturningSouls) {
    const std::string wandering = PlumReading(HandChart("121222", kQian, kQian, kMonth, kDay), path_);
    EXPECT_NE(wandering.find("\n  ◇卦遇游魂，出门多为远行，办事不能持久，心无定向，迁改无常。\n★"), std::string::npos);
    const std::string returning = PlumReading(HandChart("121111", kQian, kQian, kMonth, kDay), path_);
    EXPECT_NE(returning.find("\n  ◇卦遇归魂，足不出户，论事拘泥不变，易墨守成规。\n★"), std::string::npos);
}

TEST(PlumReading, MissingFileOrSectionGivesNoTopics) {
    const ChartData chart = HandChart("111112", kGou, kGou, kMonth, kDay);
    const std::string marker = "\n★梅花易数断：\n★主卦解说：";
    EXPECT_NE(PlumReading(chart, ::testing::TempDir() + "no_such_meihy.dat").find(marker), std::string::npos);
    const std::string path = ::testing::TempDir() + "plum_meihy_other_" + std::to_string(getpid()) + ".dat";
    std::ofstream(path, std::ios::binary) << "[乾卦]\r\n婚姻=乾婚\r\n";
    EXPECT_NE(PlumReading(chart, path).find(marker), std::string::npos);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace chenglan
