/*
 * Checks that ShowReading returns the six-line and plum texts unchanged and attaches style spans
 * to them: blue pillars, a red hexagram-name line, a smaller tail from the analysis heading on,
 * bold blue headings and red bracketed labels. Expected spans are built as local Span values and
 * compared as whole vectors, which also pins the order in which ShowReading emits them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ReadingDisplay.h"

namespace chenglan {
namespace {

// Mirrors StyleSpan field for field; the defaulted == lets EXPECT_EQ compare vectors, and
// operator<< prints a failing span as {position+length colour size bold}.
struct Span {
    std::size_t position, length;
    std::optional<std::uint32_t> colour;
    std::optional<int> sizeDelta;
    std::optional<bool> bold;
    bool operator==(const Span&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Span& s) {
        os << "{" << s.position << "+" << s.length;
        if (s.colour) os << " colour " << std::hex << *s.colour << std::dec;
        if (s.sizeDelta) os << " size " << *s.sizeDelta;
        if (s.bold) os << " bold";
        return os << "}";
    }
};

// Copies the spans in order, so a comparison also checks their order.
std::vector<Span> Spans(const PaneText& pane) {
    std::vector<Span> out;
    for (const StyleSpan& s : pane.spans) out.push_back({s.position, s.length, s.colour, s.sizeDelta, s.bold});
    return out;
}

Span Blue(std::size_t p, std::size_t n, std::optional<bool> bold = std::nullopt) { return {p, n, kPaneBlue, {}, bold}; }
Span Red(std::size_t p, std::size_t n) { return {p, n, kPaneRed, {}, {}}; }
// Takes an end offset rather than a length: Smaller(p4, six.size()) covers everything from p4 to
// the end of the text.
Span Smaller(std::size_t p, std::size_t end) { return {p, end - p, {}, -2, {}}; }

// A header long enough to put the chart beyond byte 90; the asker's name holds "干支" early on,
// where the search does not look.
const std::string kHeader =
    "求测人：干支\n起卦方式：铜钱摇卦   占问事宜：关心的事情\n起卦公历：2000年1月1日12时0分(北京时间)。\n"
    "起卦农历：己卯年 十一月 廿五日 午时。\n";
const std::string kChart =
    "干支：  己卯年  丙子月  戊午日  戊午时  (卦身：午)\n\n主变卦    天风姤(乾宫)  [空亡:子、丑]\n\n朱雀    ━━━  "
    "父母戌土 世   \n\n";
const std::string kClassic =
    "\r\n\r\n易经卦爻辞(原文)：\n◆\n易经卦爻辞(白话)：\n【古经】\r\n\r\n六十四金钱课：\n主卦断：";

TEST(ShowReading, ColoursTheChartTheAnalysisAndTheHeadings) {
    const std::string analysis = "爻像解析：　\r\n【用神】一\n【世爻】二\n【定应期】三\n【吉神凶煞】四\n【五】";
    const std::string six = kHeader + kChart + analysis + kClassic;
    const std::string plum =
        kHeader + "干支：  己卯年  丙子月  戊午日  戊午时\n\n  图\r\n" + "卦像解析：　\r\n体用" + kClassic;
    const ReadingPanes panes = ShowReading(six, plum);
    EXPECT_EQ(panes.sixLine.text, six);
    EXPECT_EQ(panes.plum.text, plum);

    // The pillars line starts right after the header, so its offset is the header's size.
    const std::size_t p1 = kHeader.size();
    const std::size_t p2 = six.find("主变卦");
    // The first ']' closes the void note, so the red span runs from 主变卦 through that bracket,
    // hence the +1.
    const std::size_t p3 = six.find("]");
    const std::size_t p4 = six.find("爻像解析");
    auto at = [&](const char* s, std::size_t from = 0) { return six.find(s, from); };
    // The tail span comes before the heading span that starts at the same offset.
    const std::vector<Span> expectedSix = {
        Blue(p1, 38),
        Red(p2, p3 - p2 + 1),
        Smaller(p4, six.size()),
        Blue(p4, 12, true),
        Red(at("【用神】"), 8),
        Red(at("【世爻】"), 8),
        Red(at("【定应期】"), 10),
        Red(at("【吉神凶煞】"), 12),  // the fifth 【】 stays black
        Blue(at("易经卦爻辞(原文)："), 18, true),
        Blue(at("易经卦爻辞(白话)："), 18, true),
        Blue(at("六十四金钱课："), 14, true),
    };
    EXPECT_EQ(Spans(panes.sixLine), expectedSix);

    // The two spaces after the colon keep the search off the asker's name 干支 in the header, which
    // a newline follows.
    const std::size_t q1 = plum.find("干支：  ");
    const std::size_t q2 = plum.find("卦像解析");
    // The plum text has no name line, so no red span follows the pillars.
    const std::vector<Span> expectedPlum = {
        Blue(q1, 38),
        Smaller(q2, plum.size()),
        Blue(q2, 10, true),
        Blue(plum.find("易经卦爻辞(原文)："), 18, true),
        Blue(plum.find("易经卦爻辞(白话)："), 18, true),
        Blue(plum.find("六十四金钱课："), 14, true),
    };
    EXPECT_EQ(Spans(panes.plum), expectedPlum);
}

TEST(ShowReading, MissingPartsLeaveTheirSpansOut) {
    // No analysis and no headings: only the pillars and the name line are coloured; an empty
    // pane gets nothing.
    const ReadingPanes panes = ShowReading(kHeader + kChart, "");
    const std::size_t p2 = (kHeader + kChart).find("主变卦");
    const std::size_t p3 = (kHeader + kChart).find("]");
    EXPECT_EQ(Spans(panes.sixLine), (std::vector<Span>{Blue(kHeader.size(), 38), Red(p2, p3 - p2 + 1)}));
    EXPECT_TRUE(panes.plum.spans.empty());
}

}  // namespace
}  // namespace chenglan
