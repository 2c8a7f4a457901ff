// The I-Ching classic in the text table: every judgment and line text of the 64 hexagrams in
// palace order, in the layouts the reading and the text viewer split ('t' and 'x' markers), and
// each text under the hexagram and line it belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/Gbk.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

constexpr int kNameTable = 700;

int JudgmentId(int n) { return 100 + 7 * n; }

// Static lines of hexagram n (palace order), bottom line first, true = yang. Built from the
// palace construction alone, independently of the name table.
std::array<bool, 6> HexagramYang(int n) {
    const int palace = n / 8, place = n % 8 + 1;
    std::array<bool, 3> trigram{};
    for (int i = 0; i < 3; ++i) trigram[i] = ((7 - palace) >> (2 - i)) & 1;  // bottom first
    std::array<bool, 6> lines{trigram[0], trigram[1], trigram[2], trigram[0], trigram[1], trigram[2]};
    for (int k = 0; k < std::min(place - 1, 5); ++k) lines[k] = !lines[k];
    if (place >= 7) lines[3] = !lines[3];
    if (place == 8)
        for (int k = 0; k < 3; ++k) lines[k] = trigram[k];
    return lines;
}

// Trigram index (乾 兑 离 震 巽 坎 艮 坤) of three lines, bottom first.
int TrigramIndex(bool bottom, bool middle, bool top) {
    return 7 - ((bottom ? 4 : 0) | (middle ? 2 : 0) | (top ? 1 : 0));
}

std::string LineLabel(bool yang, int k) {
    static const char* const kPositions[] = {"初", "二", "三", "四", "五", "上"};
    const std::string number = yang ? "九" : "六";
    if (k == 0 || k == 5) return kPositions[k] + number;
    return number + kPositions[k];
}

std::string TrimmedName(int n) {
    std::string_view names = TextTable::Get(kNameTable);
    if (names.size() < 8u * (n + 1)) return {};
    std::string name(names.substr(8 * n, 8));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The short name the commentaries use: 乾 of 乾为天, 姤 of 天风姤, 大有 of 火天大有.
std::string ShortName(int n) {
    const std::string name = TrimmedName(n);
    if (name.size() < 6) return {};
    return n % 8 == 0 ? name.substr(0, 2) : name.substr(4);
}

// Every double-byte character of `text`, in order.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = GbkCharLength(text, i);
        out.emplace_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// Checks that `text` is valid GBK whose only single-byte characters are the expected markers,
// in this order, each exactly once; returns the parts between them (empty on failure).
std::vector<std::string> SplitAtMarkers(std::string_view text, std::string_view markers, int id) {
    std::vector<std::string> parts(1);
    std::string seen;
    for (const std::string& ch : Characters(text)) {
        if (ch.size() == 1) {
            seen += ch;
            parts.emplace_back();
        } else {
            parts.back() += ch;
        }
    }
    EXPECT_TRUE(Utf8FromGbk(text).ok()) << "text " << id;
    EXPECT_EQ(seen, markers) << "text " << id << ": single-byte characters out of place";
    if (seen != markers) return {};
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_FALSE(parts[i].empty()) << "text " << id;
    return parts;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

TEST(ClassicText, FirstLineOfQianReadsAsPrinted) {
    EXPECT_EQ(Utf8FromGbk(TextTable::Get(101)).text, Utf8Literal(u8"潜龙，勿用。x象曰：潜龙勿用，阳在下也。"));
    // The markers are found as whole characters, not as trail bytes of a double-byte character.
    const std::string_view text = TextTable::Get(101);
    EXPECT_EQ(GbkFindAscii(text, 'x'), std::string("潜龙，勿用。").size());
}

// Places where a look-alike character or a swapped word once stood in for the received text:
// 晢 (zhé) not 晳, 享祀 not 亨祀, 沬 (mèi, a small star) not 沫, 以吉终 not 以终吉.
TEST(ClassicText, ReceivedReadingsOfEasilyMistypedPassages) {
    const struct {
        int id;
        const char8_t* received;
        const char8_t* slip;
    } cases[] = {
        {153, u8"匪其彭无咎，明辨晢也。", u8"晳"},    // 大有 九四
        {165, u8"利用享祀，征凶", u8"亨祀"},          // 困 九二
        {418, u8"日中见沬，", u8"沫"},                // 丰 九三
        {536, u8"虽小有言，以吉终也。", u8"以终吉"},  // 需 九二
    };
    for (const auto& c : cases) {
        const std::string text = Utf8FromGbk(TextTable::Get(c.id)).text;
        EXPECT_NE(text.find(Utf8Literal(c.received)), std::string::npos) << "text " << c.id;
        EXPECT_EQ(text.find(Utf8Literal(c.slip)), std::string::npos) << "text " << c.id;
    }
}

TEST(ClassicText, EveryJudgmentHasItsCommentariesInOrder) {
    for (int n = 0; n < 64; ++n) {
        const int id = JudgmentId(n);
        const std::vector<std::string> parts = SplitAtMarkers(TextTable::Get(id), "tx", id);
        ASSERT_EQ(parts.size(), 3u) << "text " << id;
        EXPECT_TRUE(StartsWith(parts[1], "彖曰：")) << "text " << id;
        EXPECT_TRUE(StartsWith(parts[2], "象曰：")) << "text " << id;
    }
}

TEST(ClassicText, EveryLineTextHasItsImageCommentary) {
    for (int n = 0; n < 64; ++n) {
        for (int k = 1; k <= 6; ++k) {
            const int id = JudgmentId(n) + k;
            const std::vector<std::string> parts = SplitAtMarkers(TextTable::Get(id), "x", id);
            ASSERT_EQ(parts.size(), 2u) << "text " << id;
            EXPECT_TRUE(StartsWith(parts[1], "象曰：")) << "text " << id;
            EXPECT_FALSE(StartsWith(parts[0], "象曰")) << "text " << id;
        }
    }
}

TEST(ClassicText, UseOfNinesAndSixesFollowQianAndKun) {
    const struct {
        int id;
        const char* label;
    } cases[] = {{51, "用九"}, {52, "用六"}};
    for (const auto& c : cases) {
        const std::vector<std::string> parts = SplitAtMarkers(TextTable::Get(c.id), "x", c.id);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_TRUE(StartsWith(parts[0], std::string(c.label) + "：")) << c.id;
        EXPECT_TRUE(StartsWith(parts[1], std::string("象曰：") + c.label)) << c.id;
    }
}

// The great image names the hexagram and pictures its two trigrams (天 of 乾, 泽 of 兑, 火 明 电
// of 离, ...): a judgment filed under the wrong hexagram fails here.
TEST(ClassicText, GreatImageNamesTheHexagramAndItsTrigrams) {
    static const std::vector<std::vector<std::string>> kImages = {
        {"天"}, {"泽"}, {"火", "明", "电"}, {"雷"}, {"风", "木"}, {"水", "云", "雨", "泉"}, {"山"}, {"地"}};
    for (int n = 0; n < 64; ++n) {
        const int id = JudgmentId(n);
        const std::string_view text = TextTable::Get(id);
        const std::size_t x = GbkFindAscii(text, 'x');
        ASSERT_NE(x, std::string_view::npos) << id;
        const std::string image(text.substr(x + 1));
        const std::string name = ShortName(n);
        ASSERT_FALSE(name.empty()) << "no name of hexagram " << n;
        if (n != 0) {  // 乾's image is 天行健, the one that leaves the name out
            EXPECT_NE(image.find(name), std::string::npos) << "text " << id << " lacks " << Utf8ForDisplay(name);
        }
        const std::array<bool, 6> yang = HexagramYang(n);
        const int lower = TrigramIndex(yang[0], yang[1], yang[2]);
        const int upper = TrigramIndex(yang[3], yang[4], yang[5]);
        for (int trigram : {lower, upper}) {
            bool found = false;
            for (const std::string& picture : kImages[trigram]) {
                for (const std::string& ch : Characters(image)) found = found || ch == picture;
            }
            EXPECT_TRUE(found) << "text " << id << ": no image of trigram " << trigram;
        }
    }
}

// The small images often name their own line (初六童观, 九五含章). Every line label in a line's
// texts must be that line's own, derived from the hexagram's lines: a text under the wrong line
// or the wrong hexagram fails here.
TEST(ClassicText, LineLabelsInLineTextsMatchTheirLine) {
    int labelled = 0;
    for (int n = 0; n < 64; ++n) {
        const std::array<bool, 6> yang = HexagramYang(n);
        for (int k = 0; k < 6; ++k) {
            const int id = JudgmentId(n) + k + 1;
            const std::vector<std::string> chars = Characters(TextTable::Get(id));
            const std::string expected = LineLabel(yang[k], k);
            for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
                const std::string& a = chars[i];
                const std::string& b = chars[i + 1];
                const bool edge = (a == "初" || a == "上") && (b == "九" || b == "六");
                const bool middle = (a == "九" || a == "六") && (b == "二" || b == "三" || b == "四" || b == "五");
                if (!edge && !middle) continue;
                EXPECT_EQ(Utf8ForDisplay(a + b), Utf8ForDisplay(expected)) << "text " << id;
                ++labelled;
            }
        }
    }
    EXPECT_GE(labelled, 30);  // the check must have something to bite on
}

}  // namespace
}  // namespace chenglan
