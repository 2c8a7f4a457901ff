#include <gtest/gtest.h>

#include "text/Gbk.h"

namespace chenglan {
namespace {

TEST(Gbk, RoundTripsChineseAndAscii) {
    // "乾为天 ━○×" in UTF-8 and the GBK bytes the literal gives in core code.
    const std::string utf8 = Utf8Literal(u8"乾为天 ━○×\u3000");
    const std::string gbk = "乾为天 ━○×　";
    Converted to = GbkFromUtf8(utf8);
    ASSERT_TRUE(to.ok()) << to.error;
    EXPECT_EQ(to.text, gbk);
    EXPECT_EQ(to.text.substr(0, 2), "\xC7\xAC");  // 乾
    Converted back = Utf8FromGbk(gbk);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.text, utf8);
}

TEST(Gbk, RefusesWhatGbkCannotHoldAndNamesIt) {
    Converted c = GbkFromUtf8(Utf8Literal(u8"张三\U0001F600"));
    EXPECT_FALSE(c.ok());
    EXPECT_NE(c.error.find(Utf8Literal(u8"\U0001F600")), std::string::npos);
    EXPECT_TRUE(c.text.empty());
    EXPECT_FALSE(GbkFromUtf8("\xE5\xBC").ok());  // truncated UTF-8
    EXPECT_FALSE(GbkFromUtf8("\xFF").ok());      // malformed UTF-8
}

TEST(Gbk, DecodingRefusesStrayBytesButDisplayReplacesThem) {
    EXPECT_FALSE(Utf8FromGbk("\x81").ok());
    EXPECT_EQ(Utf8ForDisplay("a\x81"), "a\xEF\xBF\xBD");
}

TEST(Gbk, FindAsciiSkipsTrailBytes) {
    // 祊 is GBK 0xB5 0x74: its trail byte equals 't' and must not count as a marker.
    const std::string text =
        "\xB5\x74"
        "abc"
        "t"
        "x";
    EXPECT_EQ(GbkFindAscii(text, 't'), 5u);
    EXPECT_EQ(GbkFindAscii(text, 'x'), 6u);
    EXPECT_EQ(GbkFindAscii(text, 'q'), std::string::npos);
    EXPECT_EQ(GbkCharLength(text, 0), 2u);
    EXPECT_EQ(GbkCharLength(text, 2), 1u);
}

TEST(Gbk, FindMatchesOnlyWholeCharacters) {
    // "tx" occurs across the boundary of 祊 (0xB5 0x74) and 'x', and again as two letters.
    const std::string text =
        "\xB5\x74"
        "x"
        "tx";
    EXPECT_EQ(GbkFind(text, "tx"), 3u);
    EXPECT_EQ(GbkFind(text, "tx", 4), std::string::npos);
    // 】 is 0xA1 0xBF; in "　】" (0xA1 0xA1 0xA1 0xBF) the match at 1 is no character.
    EXPECT_EQ(GbkFind("\xA1\xA1\xA1\xBF", "\xA1\xA1"), 0u);
    EXPECT_EQ(GbkFind("\xA1\xA1\xA1\xBF", "\xA1\xA1", 1), std::string::npos);
}

}  // namespace
}  // namespace chenglan
