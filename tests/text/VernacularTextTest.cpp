// The modern-language texts of the reading: for every hexagram the vernacular of the classic
// (the judgment, then one indented line per line text), the notes on the 彖传 and the notes on
// the 象传. Every one present, in its layout, distinct, and filed under its own hexagram.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "text/Gbk.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

constexpr int kVernacular = 1600, kJudgmentNotes = 1700, kImageNotes = 1800;
constexpr std::string_view kLineBreak = "\r\n  ";

// Short names of the 64 hexagrams in palace order, as the texts call them.
const std::array<std::string, 64>& ShortNames() {
    static const std::array<std::string, 64> names = [] {
        std::array<std::string, 64> out;
        const std::string_view table = TextTable::Get(700);
        for (int n = 0; n < 64 && table.size() >= 8u * (n + 1); ++n) {
            std::string name(table.substr(8 * n, 8));
            while (!name.empty() && name.back() == ' ') name.pop_back();
            out[n] = n % 8 == 0 ? name.substr(0, 2) : name.substr(name.size() > 4 ? 4 : 0);
        }
        return out;
    }();
    return names;
}

// Static lines of hexagram n (palace order), bottom line first, true = yang; from the palace
// construction alone.
std::array<bool, 6> HexagramYang(int n) {
    const int palace = n / 8, place = n % 8 + 1;
    std::array<bool, 3> trigram{};
    for (int i = 0; i < 3; ++i) trigram[i] = ((7 - palace) >> (2 - i)) & 1;  // bottom first
    std::array<bool, 6> lines{trigram[0], trigram[1], trigram[2], trigram[0], trigram[1], trigram[2]};
    for (int k = 0; k < place - 1 && k < 5; ++k) lines[k] = !lines[k];
    if (place >= 7) lines[3] = !lines[3];
    if (place == 8)
        for (int k = 0; k < 3; ++k) lines[k] = trigram[k];
    return lines;
}

std::string LineLabel(bool yang, int k) {
    static const char* const kPositions[] = {"初", "二", "三", "四", "五", "上"};
    const std::string number = yang ? "九" : "六";
    return k == 0 || k == 5 ? kPositions[k] + number : number + kPositions[k];
}

// The pieces of a text between its "\r\n  " breaks.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(kLineBreak, at);
        out.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return out;
        at = next + kLineBreak.size();
    }
}

// True when every character of the piece is double-byte GBK (no ASCII at all: no marker letter,
// no half-width punctuation, no stray space or line break).
bool DoubleByteOnly(std::string_view piece) {
    for (std::size_t i = 0; i < piece.size(); i += GbkCharLength(piece, i)) {
        if (GbkCharLength(piece, i) != 2) return false;
    }
    return !piece.empty();
}

// The hexagram whose short name occurs first in `text` (on a character boundary), or -1.
int FirstNamedHexagram(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
        for (int n = 0; n < 64; ++n) {
            const std::string& name = ShortNames()[n];
            if (!name.empty() && text.substr(i, name.size()) == name) return n;
        }
    }
    return -1;
}

TEST(VernacularTexts, EveryTextPresentPlainChineseAndDistinct) {
    ASSERT_EQ(ShortNames()[7], "大有");
    std::set<std::string> seen;
    for (int base : {kVernacular, kJudgmentNotes, kImageNotes}) {
        for (int n = 0; n < 64; ++n) {
            const int id = base + n;
            const std::string_view text = TextTable::Get(id);
            ASSERT_FALSE(text.empty()) << "text " << id;
            EXPECT_TRUE(Utf8FromGbk(text).ok()) << "text " << id;
            for (std::string_view piece : base == kVernacular ? Pieces(text) : std::vector{text})
                EXPECT_TRUE(DoubleByteOnly(piece)) << "text " << id << ": ASCII or an empty piece";
            EXPECT_GE(text.size(), base == kVernacular ? 300u : 120u) << "text " << id << " too short";
            EXPECT_TRUE(seen.insert(std::string(text)).second) << "text " << id << " repeats another";
        }
    }
    for (int base : {kVernacular, kJudgmentNotes, kImageNotes})
        EXPECT_TRUE(TextTable::Get(base + 64).empty()) << "text " << base + 64;
}

// The vernacular renders the judgment, then the six lines bottom to top, each under its own label
// (初九, 六二, ...), and for 乾 and 坤 optionally 用九 / 用六: a line put under the wrong place or a
// text of a hexagram with other lines fails here.
TEST(VernacularTexts, JudgmentThenEachLineUnderItsOwnLabel) {
    for (int n = 0; n < 64; ++n) {
        const int id = kVernacular + n;
        const std::vector<std::string_view> pieces = Pieces(TextTable::Get(id));
        const bool extra = n == 0 || n == 56;
        ASSERT_TRUE(pieces.size() == 7 || (extra && pieces.size() == 8))
            << "text " << id << ": " << pieces.size() - 1 << " lines";
        const std::array<bool, 6> yang = HexagramYang(n);
        for (int k = 0; k < 6; ++k) {
            const std::string label = LineLabel(yang[k], k) + "：";
            EXPECT_EQ(pieces[k + 1].substr(0, label.size()), label) << "text " << id << " line " << k + 1;
        }
        if (pieces.size() == 8) {
            const std::string label = n == 0 ? "用九：" : "用六：";
            EXPECT_EQ(pieces[7].substr(0, label.size()), label) << "text " << id;
        }
    }
}

// Each text is about its own hexagram: the first hexagram it names is itself (the opening names
// it before any trigram or other hexagram comes up), so texts swapped between hexagrams fail.
TEST(VernacularTexts, EachTextNamesItsOwnHexagramFirst) {
    for (int base : {kVernacular, kJudgmentNotes, kImageNotes}) {
        for (int n = 0; n < 64; ++n) {
            const int id = base + n;
            const int named = FirstNamedHexagram(TextTable::Get(id));
            EXPECT_EQ(named, n) << "text " << id << " first names "
                                << (named < 0 ? std::string("nothing") : Utf8ForDisplay(ShortNames()[named]));
        }
    }
}

// The notes on the great image picture both trigrams of their hexagram (天 for 乾, 泽 for 兑, ...).
TEST(VernacularTexts, ImageNotesPictureBothTrigrams) {
    static const std::vector<std::vector<std::string>> kImages = {
        {"天"}, {"泽"}, {"火", "明", "电"}, {"雷"}, {"风", "木"}, {"水", "云", "雨", "泉"}, {"山"}, {"地"}};
    for (int n = 0; n < 64; ++n) {
        const int id = kImageNotes + n;
        const std::string_view text = TextTable::Get(id);
        const std::array<bool, 6> yang = HexagramYang(n);
        for (int half : {0, 3}) {
            const int trigram = 7 - ((yang[half] ? 4 : 0) | (yang[half + 1] ? 2 : 0) | (yang[half + 2] ? 1 : 0));
            bool found = false;
            for (std::size_t i = 0; i < text.size() && !found; i += GbkCharLength(text, i)) {
                for (const std::string& image : kImages[trigram]) found = found || text.substr(i, 2) == image;
            }
            EXPECT_TRUE(found) << "text " << id << ": no image of trigram " << trigram;
        }
    }
}

}  // namespace
}  // namespace chenglan
