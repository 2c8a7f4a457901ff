/*
 * Turns a reading pane into styled runs, and both panes of a case into RTF bytes. The text is cut
 * at every span edge, clamped to the text's length, and each piece gets the pane font plus the
 * spans that cover it.
 */
#include "records/PaneFiles.h"

#include <algorithm>
#include <set>

namespace chenglan {

StyledText PaneStyledText(const PaneText& pane, const std::string& fontName, int pointSize) {
    const std::string& text = pane.text;
    std::set<std::size_t> cuts = {0, text.size()};
    for (const StyleSpan& s : pane.spans) {
        cuts.insert(std::min(s.position, text.size()));
        cuts.insert(std::min(s.position + s.length, text.size()));
    }
    StyledText out;
    for (auto it = cuts.begin(); std::next(it) != cuts.end(); ++it) {
        std::size_t from = *it, to = *std::next(it);
        StyledRun style;
        style.fontName = fontName;
        style.halfPoints = pointSize * 2;
        for (const StyleSpan& s : pane.spans) {
            // Spans are tested at the run's start, and a later covering span overrides an earlier
            // one field by field.
            if (from < s.position || from >= s.position + s.length) continue;
            if (s.colour) style.rgb = *s.colour;
            if (s.sizeDelta) style.halfPoints = (pointSize + *s.sizeDelta) * 2;
            if (s.bold) style.bold = *s.bold;
        }
        std::string piece;
        // The CR LF check looks past `to`: in a text a, b, CR, LF, c, d with a span over [1,3),
        // the run b CR drops its CR because the next run begins with LF.
        for (std::size_t i = from; i < to; ++i)
            if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n')
                piece += text[i] == '\r' ? '\n' : text[i];
        out.Append(style, piece);
    }
    return out;
}

CasePanes PaneFileBytes(const ReadingPanes& panes, const std::string& fontName, int pointSize) {
    return {WriteRtf(PaneStyledText(panes.sixLine, fontName, pointSize)),
            WriteRtf(PaneStyledText(panes.plum, fontName, pointSize))};
}

}  // namespace chenglan
