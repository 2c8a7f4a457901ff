/*
 * Tests the tables the chart is built from: trigram codes written top line first, the palace,
 * place and world line of each of the 64 hexagrams, their names, moving-line handling, and the
 * index orders of stems, branches, elements and glyphs. Each test checks lookups in both
 * directions or against worked values.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Hexagrams.h"
#include "engine/Symbols.h"

namespace chenglan {
namespace {

TEST(Hexagrams, TrigramCodesAreWrittenTopLineFirst) {
    // Index order of the eight trigrams, with '1' for yang and '2' for yin; "211" is a yin line
    // over two yang lines, 兑.
    const char* codes[8] = {"111", "211", "121", "221", "112", "212", "122", "222"};
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(TrigramCode(t), codes[t]);
        EXPECT_EQ(TrigramOfCode(codes[t]), t);
    }
    // Moving marks fold to their static lines, 4 to 2 and 3 to 1, so "433" reads as "211".
    EXPECT_EQ(TrigramOfCode("433"), 1);  // moving lines read static: 兑
    EXPECT_EQ(TrigramOfCode("12"), -1);
    // A count maps by its remainder mod 8 minus one: 9 gives 0, and 21 gives 5 - 1 = 4.
    EXPECT_EQ(TrigramOfCount(8), 7);  // remainder 0 means 坤
    EXPECT_EQ(TrigramOfCount(9), 0);
    EXPECT_EQ(TrigramOfCount(21), 4);
}

TEST(Hexagrams, EveryHexagramHasExactlyOnePalaceAndItsNamedPlace) {
    std::set<std::string> seen;
    for (int n = 0; n < 64; ++n) {
        std::string lines = HexagramLines(n);
        EXPECT_TRUE(seen.insert(lines).second) << n;
        PalacePlace p = FindPalace(lines);
        EXPECT_EQ(p.number(), n);
        // Hexagrams run in palace blocks of eight, so n % 8 is the place within the palace.
        EXPECT_EQ(p.world, WorldLineOfPlace(n % 8 + 1));
    }
    // 游魂 of 乾 is 火地晋 (world on line 4); 归魂 is 火天大有 (离 over 乾, world on line 3).
    PalacePlace jin = FindPalace(HexagramLines(6));
    EXPECT_EQ(HexagramName(6), "火地晋");
    EXPECT_EQ(jin.world, 3);
    const std::string dayou = HexagramLines(7);
    EXPECT_EQ(UpperTrigram(dayou), kLi);
    EXPECT_EQ(LowerTrigram(dayou), kQian);
    // World and response count from 0 at the bottom line, and the response sits three lines from
    // the world.
    EXPECT_EQ(FindPalace(dayou).world, 2);
    EXPECT_EQ(FindPalace(dayou).response(), 5);
    // Moving marks do not change the palace: 天风姤 with its first line moving.
    EXPECT_EQ(FindPalace("111114").number(), 1);
}

TEST(Hexagrams, NamesComeFromTheEightByteNameTable) {
    EXPECT_EQ(HexagramName(0), "乾为天");
    EXPECT_EQ(HexagramName(7), "火天大有");
    EXPECT_EQ(HexagramName(63), "水地比");
    EXPECT_EQ(HexagramName(46), "地火明夷");
    EXPECT_TRUE(HexagramName(64).empty());
}

TEST(Hexagrams, ChangedLinesInvertOnlyMovingLines) {
    // Moving 3 turns to yin 2, and moving 4 turns to yang 1.
    EXPECT_EQ(ChangedLines("342112"), "212112");
    EXPECT_EQ(ChangedLines("122121"), "122121");
    EXPECT_EQ(MovingCount("342112"), 2);
    EXPECT_EQ(StaticLines("342112"), "122112");
    EXPECT_EQ(LineAt("122134", 0), '4');
    EXPECT_TRUE(IsValidCast("111114"));
    EXPECT_FALSE(IsValidCast("111115"));
    EXPECT_FALSE(IsValidCast("11111"));
}

TEST(Symbols, TablesFollowTheIndexOrders) {
    EXPECT_EQ(StemName(0), "癸");
    EXPECT_EQ(BranchName(0), "亥");
    EXPECT_EQ(BranchName(13), "子");
    EXPECT_EQ(BranchElement(2), kEarth);  // 丑
    EXPECT_EQ(BranchElement(9), kMetal);  // 申
    EXPECT_EQ(StemElement(1), kWood);     // 甲
    EXPECT_EQ(RelationOf(kWood, kMetal), kWealth);
    EXPECT_EQ(HarmonyPartner(1), 2);              // 子丑
    EXPECT_EQ(HarmonyPartner(4), 11);             // 卯戌
    EXPECT_EQ(LifeStage(kWater, 5), kTombStage);  // 水 墓 in 辰
    EXPECT_EQ(StrengthName(MonthStrength(kWood, kWater)), "相");
    // 7 is 午 in the branch order where 亥 is 0 and 子 is 1.
    EXPECT_EQ(InnerFirstBranch(kQian, true), 7);
    EXPECT_EQ(LineGlyph('4'), "━　━×");
    EXPECT_EQ(BlockGlyph('1'), "▅▅▅▅▅  ");
    // Equal byte sizes keep the chart's columns aligned.
    EXPECT_EQ(LineGlyph('1').size(), LineGlyph('3').size());
}

}  // namespace
}  // namespace chenglan
