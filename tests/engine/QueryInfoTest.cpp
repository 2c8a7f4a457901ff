#include <gtest/gtest.h>

#include <cstring>

#include "engine/QueryInfo.h"

namespace chenglan {
namespace {

TEST(QueryInfo, TextsAreCutAtWholeCharactersAndAlwaysTerminated) {
    QueryInfo q = EmptyQuery();
    EXPECT_EQ(q.longitude, -501.0f);
    EXPECT_EQ(q.latitude, -501.0f);
    // Six Chinese characters are 12 bytes; the asker holds 10 and its zero.
    SetQueryText(q.asker, "张三李四王五");
    EXPECT_STREQ(q.asker, "张三李四王");
    // An odd room never splits a character: 9 bytes of room in methodName (10 with the zero).
    SetQueryText(q.methodName, "a铜钱摇卦x");
    EXPECT_STREQ(q.methodName, "a铜钱摇卦");
    SetQueryText(q.matter, "问");
    EXPECT_STREQ(q.matter, "问");
    EXPECT_EQ(q.matter[2], '\0');
    EXPECT_EQ(q.matter[40], '\0');
}

}  // namespace
}  // namespace chenglan
