/*
 * Finds landmarks in the two GBK texts and records style spans over them. Each search starts from
 * the previous hit, and npos passes down the chain, so a missing landmark cancels the spans that
 * depend on it.
 */
#include "engine/ReadingDisplay.h"

#include <string_view>
#include <utility>

#include "text/Gbk.h"

namespace chenglan {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::size_t kPillarsLength = 38;  // "干支：" and the four pillars with their units

std::size_t Find(std::string_view text, std::string_view needle, std::size_t from) {
    // A search that starts from npos stays npos, which lets later lookups fail quietly.
    return from == npos ? npos : GbkFind(text, needle, from);
}

void Colour(PaneText& pane, std::size_t position, std::size_t length, std::uint32_t colour,
            std::optional<bool> bold = std::nullopt) {
    // The length is clipped to the end of the text.
    if (position == npos || position >= pane.text.size()) return;
    pane.spans.push_back({position, std::min(length, pane.text.size() - position), colour, std::nullopt, bold});
}

void Smaller(PaneText& pane, std::size_t position) {
    if (position == npos) return;
    // The size change runs from the position to the end of the pane.
    pane.spans.push_back({position, pane.text.size() - position, std::nullopt, -2, std::nullopt});
}

// The section headings, each blue and bold; a search that finds nothing continues from 9, as
// one that found a heading at p continues from p + 10.
void Headings(PaneText& pane, std::size_t from) {
    static constexpr std::string_view kHeadings[] = {"卦像解析：", "易经卦爻辞(原文)：", "易经卦爻辞(白话)：",
                                                     "六十四金钱课："};
    for (std::string_view heading : kHeadings) {
        const std::size_t p = Find(pane.text, heading, from);
        Colour(pane, p, heading.size(), kPaneBlue, true);
        from = (p == npos ? 0 : p + 1) + 9;
    }
}

}  // namespace

ReadingPanes ShowReading(std::string readingText, std::string plumText) {
    ReadingPanes panes;
    PaneText& six = panes.sixLine;
    PaneText& plum = panes.plum;
    six.text = std::move(readingText);
    plum.text = std::move(plumText);

    // The pillars line is looked for from byte 90 onwards.
    const std::size_t p1 = Find(six.text, "干支", 90);
    Colour(six, p1, kPillarsLength, kPaneBlue);
    const std::size_t p2 = Find(six.text, "主变卦", p1);
    // The red range runs from 主变卦 to the first following ], inclusive.
    const std::size_t p3 = Find(six.text, "]", p2);
    if (p3 != npos) Colour(six, p2, p3 - p2 + 1, kPaneRed);
    const std::size_t p4 = Find(six.text, "爻像解析：", p3 == npos ? npos : p3 + 10);
    Smaller(six, p4);
    Colour(six, p4, 12, kPaneBlue, true);

    const std::size_t q1 = Find(plum.text, "干支", 90);
    Colour(plum, q1, kPillarsLength, kPaneBlue);
    const std::size_t q2 = Find(plum.text, "卦像解析：", q1);
    Smaller(plum, q2);

    // The first four bracketed headings of the analysis.
    std::size_t from = p4;
    for (int i = 0; i < 4 && from != npos; ++i) {
        const std::size_t open = Find(six.text, "【", from);
        const std::size_t close = Find(six.text, "】", open);
        if (close == npos) break;
        // 】 is two GBK bytes, so close + 2 includes it in the red range.
        Colour(six, open, close + 2 - open, kPaneRed);
        from = close + 2;
    }
    // The section headings are searched after the last red heading, or from the start if that
    // search failed.
    Headings(six, from == npos ? 0 : from);
    Headings(plum, q2 == npos ? 0 : q2);
    return panes;
}

}  // namespace chenglan
