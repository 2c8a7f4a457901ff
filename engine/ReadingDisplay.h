// How a reading is shown: the text of each pane with the style spans a window applies over it.
// Positions and lengths count bytes of the pane's GBK text; a window that counts characters
// converts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chenglan {

inline constexpr std::uint32_t kPaneBlue = 0x0000FF;  // 0xRRGGBB
inline constexpr std::uint32_t kPaneRed = 0xFF0000;

// One styled range. Only the attributes that are set change; spans apply in order over a text
// whose default is the pane's font size, black, no style.
struct StyleSpan {
    std::size_t position = 0;
    std::size_t length = 0;
    std::optional<std::uint32_t> colour;  // 0xRRGGBB
    std::optional<int> sizeDelta;         // points relative to the pane's font size
    std::optional<bool> bold;
};

struct PaneText {
    std::string text;  // GBK
    std::vector<StyleSpan> spans;
};

struct ReadingPanes {
    PaneText sixLine;  // the six-line pane (Redtmorvel)
    PaneText plum;     // the plum-blossom pane (Redtmeihua)
};

// The two panes of a reading with their colours: the pillars line blue, the name line red, the
// analysis smaller with its heading blue and bold, its first four 【】 headings red, and the
// section headings blue and bold.
ReadingPanes ShowReading(std::string readingText, std::string plumText);

}  // namespace chenglan
