/*
 * Tests coin casting: how a count of backs maps to an item, how six items or throws become main
 * and changed line strings read top line first, and how CoinThrowSession steps through throws.
 * Each throw is driven Start, SetCoinFaces, Stop; after six throws the next Start returns CastNow,
 * and Restart resets only the throw count.
 */
#include <gtest/gtest.h>

#include "casting/CoinCast.h"

namespace chenglan {
namespace {

TEST(CoinCast, BacksGiveItemsAndLineCodesTopLineFirst) {
    EXPECT_EQ(CoinItemOfBacks(1), 0);
    EXPECT_EQ(CoinItemOfBacks(2), 1);
    EXPECT_EQ(CoinItemOfBacks(3), 2);
    EXPECT_EQ(CoinItemOfBacks(0), 3);

    Cast plain = CastOfCoinItems({0, 0, 0, 0, 0, 0});
    EXPECT_EQ(plain.mainLines, "111111");
    EXPECT_EQ(plain.changedLines, "111111");
    // 三个面 only on 初爻: the last character.
    Cast first = CastOfCoinItems({0, 0, 0, 0, 0, 3});
    EXPECT_EQ(first.mainLines, "111114");
    EXPECT_EQ(first.changedLines, "111111");
    // Throws are given bottom first: 1 2 3 0 1 2 backs.
    Cast thrown = CastOfCoinThrows({1, 2, 3, 0, 1, 2});
    EXPECT_EQ(thrown.mainLines, "214321");
    EXPECT_EQ(thrown.changedLines, "211221");
}

// Plays a throw that leaves `backs` coins showing their back.
void Throw(CoinThrowSession& s, int backs) {
    ASSERT_EQ(s.Start(), CoinThrowSession::StartResult::Throwing);
    EXPECT_TRUE(s.Running());
    EXPECT_FALSE(s.StartEnabled());
    EXPECT_FALSE(s.RestartEnabled());
    EXPECT_TRUE(s.StopEnabled());
    // Turns the first `backs` coins to face 1, so the face sum equals the back count, e.g. backs 2
    // gives {1, 1, 0}.
    s.SetCoinFaces({backs > 0 ? 1 : 0, backs > 1 ? 1 : 0, backs > 2 ? 1 : 0});
    s.Stop();
    EXPECT_FALSE(s.Running());
    EXPECT_TRUE(s.StartEnabled());
    EXPECT_FALSE(s.StopEnabled());
}

TEST(CoinCast, SixSimulatedThrowsFillBottomToTopThenTheNextPressCasts) {
    CoinThrowSession s;
    EXPECT_EQ(s.StartCaption(), "第1次摇");
    const int backs[6] = {3, 0, 2, 1, 2, 1};
    for (int k = 0; k < 6; ++k) {
        Throw(s, backs[k]);
        EXPECT_EQ(s.StartCaption(), k < 5 ? "第" + std::to_string(k + 2) + "次摇" : std::string("布卦"));
    }
    // Backs 3 0 2 1 2 1 give codes 3 4 2 1 2 1 from the bottom, read top first as 121243; the
    // CastNow press leaves it unchanged.
    EXPECT_EQ(s.Encode().mainLines, "121243");
    EXPECT_EQ(s.Start(), CoinThrowSession::StartResult::CastNow);
    EXPECT_EQ(s.Encode().mainLines, "121243");
}

TEST(CoinCast, RestartRefillsTheFirstLineAndManualChoicesWin) {
    CoinThrowSession s;
    Throw(s, 3);
    Throw(s, 3);
    Throw(s, 3);
    EXPECT_EQ(s.Encode().mainLines, "111333");
    s.Restart();
    EXPECT_EQ(s.StartCaption(), "第1次摇");
    EXPECT_EQ(s.ThrowsMade(), 0);
    EXPECT_EQ(s.Encode().mainLines, "111333");  // the choices stay until overwritten
    Throw(s, 0);
    EXPECT_EQ(s.Encode().mainLines, "111334");
    // Row 0 is the top line and item 1 gives code 2, which stays 2 in the changed lines.
    s.Select(0, 1);  // the user sets 上爻 to 两个背 by hand
    EXPECT_EQ(s.Encode().mainLines, "211334");
    EXPECT_EQ(s.Encode().changedLines, "211221");
}

TEST(CoinCast, StopBeforeAnyThrowSelectsNothing) {
    CoinThrowSession s;
    EXPECT_TRUE(s.StopEnabled());  // enabled when the dialog opens
    s.Stop();
    EXPECT_EQ(s.Encode().mainLines, "111111");
    EXPECT_EQ(s.StartCaption(), "第1次摇");
    EXPECT_FALSE(s.StopEnabled());
    EXPECT_TRUE(s.StartEnabled());
}

TEST(CoinCast, TickTurnsTheCoinsOnlyWhileAThrowRuns) {
    RandomSource random(7);
    CoinThrowSession s;
    s.Tick(random);
    EXPECT_EQ(s.CoinFace(0) + s.CoinFace(1) + s.CoinFace(2), 0);
    s.Start();
    int backs[4] = {0, 0, 0, 0};
    for (int i = 0; i < 400; ++i) {
        s.Tick(random);
        ++backs[s.CoinFace(0) + s.CoinFace(1) + s.CoinFace(2)];
    }
    // Over 400 ticks from seed 7, each face sum from 0 to 3 must appear more than 20 times.
    for (int b = 0; b < 4; ++b) EXPECT_GT(backs[b], 20) << b;  // every outcome turns up
}

}  // namespace
}  // namespace chenglan
