/*
 * Tests casting from a hexagram name, from a cell of the 8 by 8 name grid and from two chosen
 * trigrams. Grid cell (column, row) for rows 1 to 8 casts hexagram column * 8 + row - 1 with no
 * moving line, while row 0 holds the palace headings. Names may be simplified, traditional or
 * mixed, and bit i of the moving mask marks line i from the bottom, turning its code 1 into 3 and
 * 2 into 4; the changed lines then read 3 as 2 and 4 as 1.
 */
#include <gtest/gtest.h>

#include "casting/NameCast.h"
#include "engine/Hexagrams.h"
#include "engine/Symbols.h"

namespace chenglan {
namespace {

TEST(NameCast, EveryGridCellCastsItsOwnHexagram) {
    for (int column = 0; column < 8; ++column) {
        for (int row = 1; row <= 8; ++row) {
            const std::string cell = NameGridCell(column, row);
            // The cell text is padded with spaces on both sides, so the cast must tolerate
            // surrounding blanks.
            Checked<Cast> cast = CastOfNameCell("  " + cell + " ", row, 0);
            ASSERT_TRUE(cast.ok()) << column << "," << row;
            EXPECT_EQ(cast.value.mainLines, HexagramLines(column * 8 + row - 1)) << column << "," << row;
            EXPECT_EQ(cast.value.changedLines, cast.value.mainLines);
        }
    }
    EXPECT_EQ(NameGridCell(0, 0), "  乾宫");
    EXPECT_EQ(NameGridCell(7, 0), "  坤宫");
    EXPECT_EQ(NameGridCell(0, 8), "火天大有");
    EXPECT_FALSE(CastOfNameCell("", 1, 0).ok());
}

TEST(NameCast, NamesWithMovingLines) {
    struct Case {
        const char* name;
        MovingMask moving;
        const char* mainLines;
        const char* changedLines;
    };
    const Case cases[] = {
        {"乾为天", 0, "111111", "111111"},
        {"火天大有", 1u << 0, "121113", "121112"},  // 初爻 ticked
        {"雷山小过", 0, "221122", "221122"},        // natures 雷 and 山
        {"天风姤", (1u << 0) | (1u << 2), "111314", "111211"},
        {"坤为地", kAllLinesMoving, "444444", "111111"},
        // Traditional names and mixes; 乾 stays 乾, 咸 is no 鹹, 爲 is a variant of 為.
        {"天風姤", (1u << 0) | (1u << 2), "111314", "111211"},
        {"乾為天", 0, "111111", "111111"},
        {"乾爲天", 0, "111111", "111111"},
        {"澤山咸", 0, "211122", "211122"},
        {"天山遯", 0, "111122", "111122"},
        {"雷山小過", 0, "221122", "221122"},
    };
    for (const Case& c : cases) {
        Checked<Cast> r = CastOfHexagramName(c.name, c.moving);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.value.mainLines, c.mainLines) << c.name;
        EXPECT_EQ(r.value.changedLines, c.changedLines) << c.name;
    }
    // Two matching trigrams with a leftover character form no valid name, so the cast is refused.
    EXPECT_FALSE(CastOfHexagramName("天天天", 0).ok());
}

TEST(NameCast, TwoTrigramCast) {
    EXPECT_EQ(TrigramListItem(0), "乾一");
    EXPECT_EQ(TrigramListItem(7), "坤八");
    EXPECT_EQ(TrigramOfChoice("坤八"), 7);
    EXPECT_EQ(TrigramOfChoice("坤"), 7);
    EXPECT_EQ(TrigramOfChoice("地"), 7);
    EXPECT_EQ(TrigramOfChoice("兑二"), 1);
    // A bare number is no trigram choice and gives -1, while a name, its nature or a traditional
    // form is accepted.
    EXPECT_EQ(TrigramOfChoice("八"), -1);
    EXPECT_EQ(TrigramOfChoice("兌"), 1);
    EXPECT_EQ(TrigramOfChoice("離三"), 2);
    EXPECT_EQ(TrigramOfChoice("澤"), 1);
    Cast all = CastOfTrigrams(TrigramOfChoice("坤八"), TrigramOfChoice("坤八"), kAllLinesMoving);
    EXPECT_EQ(all.mainLines, "444444");
    EXPECT_EQ(all.changedLines, "111111");
    // Mask 0b100001 moves the bottom and top lines, so 离 over 乾, 121111, becomes 321113.
    Cast some = CastOfTrigrams(kLi, kQian, 0b100001);
    EXPECT_EQ(some.mainLines, "321113");
}

}  // namespace
}  // namespace chenglan
