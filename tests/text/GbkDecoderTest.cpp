// The table-driven decoder against the codec it stands in for.
#include <gtest/gtest.h>

#include "text/Gbk.h"
#include "text/GbkDecoder.h"

namespace chenglan {
namespace {

TEST(GbkDecoder, AgreesWithTheCodecOnEveryTwoByteSequence) {
    // Every pair whose first byte is not ASCII: characters, unmapped codes, stray and cut bytes.
    GbkDecoder decoder;
    int differ = 0;
    for (unsigned first = 0x80; first <= 0xFF; ++first)
        for (unsigned second = 0; second <= 0xFF; ++second) {
            const std::string pair{static_cast<char>(first), static_cast<char>(second)};
            std::string out;
            decoder.AppendUtf8(pair, out);
            if (out != Utf8ForDisplay(pair) && ++differ <= 5) ADD_FAILURE() << std::hex << first << " " << second;
        }
    EXPECT_EQ(differ, 0);
}

TEST(GbkDecoder, AppendsMixedTextAsTheCodecShowsIt) {
    GbkDecoder decoder;
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    for (std::string text : {std::string("0\t张三\t公2008-10-17\t财运\n"), ascii, std::string(), std::string("\x81"),
                             std::string("张\xFF三\x80"), std::string("\xD5\xC5\xC8")}) {
        std::string out = "x";
        decoder.AppendUtf8(text, out);
        EXPECT_EQ(out, "x" + Utf8ForDisplay(text)) << text;
    }
}

}  // namespace
}  // namespace chenglan
