// The received order: a one-to-one numbering whose every hexagram is the one its name says.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "casting/NameCast.h"
#include "engine/Hexagrams.h"
#include "reference/ReceivedOrder.h"

namespace chenglan {
namespace {

TEST(ReceivedOrder, NumbersEveryHexagramOnceAsItsNameSays) {
    std::set<int> seen;
    for (int n = 1; n <= kHexagramCount; ++n) {
        const int number = HexagramOfReceivedNumber(n);
        ASSERT_GE(number, 0) << n;
        EXPECT_TRUE(seen.insert(number).second) << n;
        EXPECT_EQ(ReceivedNumberOf(number), n);
        // The full name starts with the natures of the upper and lower trigram (天风姤), except
        // the eight pure hexagrams (乾为天), whose trigrams are the same.
        const std::string lines = HexagramLines(number);
        const int upper = UpperTrigram(lines), lower = LowerTrigram(lines);
        const std::string_view name = HexagramName(number);
        if (upper != lower) {
            EXPECT_EQ(name.substr(0, 2), TrigramNature(upper)) << n << " " << name;
            EXPECT_EQ(name.substr(2, 2), TrigramNature(lower)) << n << " " << name;
        }
    }
    const struct {
        int n;
        const char* name;
    } known[] = {{1, "乾为天"},  {2, "坤为地"},  {3, "水雷屯"},  {29, "坎为水"}, {30, "离为火"},  {44, "天风姤"},
                 {51, "震为雷"}, {52, "艮为山"}, {57, "巽为风"}, {58, "兑为泽"}, {64, "火水未济"}};
    for (const auto& k : known) EXPECT_EQ(HexagramName(HexagramOfReceivedNumber(k.n)), k.name) << k.n;
    EXPECT_EQ(HexagramOfReceivedNumber(0), -1);
    EXPECT_EQ(HexagramOfReceivedNumber(65), -1);
}

}  // namespace
}  // namespace chenglan
