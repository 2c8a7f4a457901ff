/*
 * Turns a case's note and saved pane files into the simplified lines the text search looks
 * through, and finds where a query first stands in a text. CaseTextLines runs the note, then the
 * six-line pane, then the plum pane through AppendLines; pane bytes first pass through
 * PaneFileText, which decodes RTF.
 */
#include "records/CaseText.h"

#include "script/SimplifiedForm.h"
#include "text/Gbk.h"
#include "text/Rtf.h"

namespace chenglan {

std::string PaneFileText(std::string_view bytes) {
    if (!LooksLikeRtf(bytes)) return std::string(bytes);
    StyledText styled;
    ReadRtf(bytes, styled);  // a damaged file gives what could be read
    return styled.PlainText();
}

namespace {

void AppendLines(std::vector<std::string>& lines, std::string_view text) {
    const std::string form = SimplifiedForm(text);
    std::size_t begin = 0;
    while (begin < form.size()) {
        std::size_t end = GbkFindAscii(form, '\n', begin);
        if (end == std::string::npos) end = form.size();
        // Example: "a\r\n \nb" yields "a" and "b": the '\r' is trimmed, and the line holding only
        // a space is dropped.
        std::string_view line(form.data() + begin, end - begin);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos) lines.emplace_back(line);
        // After a final '\n', begin reaches form.size(), so no empty last line is added.
        begin = end + 1;
    }
}

}  // namespace

std::vector<std::string> CaseTextLines(std::string_view note, const CasePanes& panes) {
    std::vector<std::string> lines;
    AppendLines(lines, note);
    // A pane without bytes is skipped, so a missing pane file adds no lines.
    for (const auto* pane : {&panes.sixLine, &panes.plum})
        if (*pane) AppendLines(lines, PaneFileText(**pane));
    return lines;
}

std::size_t FirstTextHit(std::string_view text, std::string_view query) {
    if (query.empty()) return std::string_view::npos;
    // Both sides are simplified, so 張 in the text matches 张 in the query.
    return GbkFind(SimplifiedForm(text), SimplifiedForm(query));
}

}  // namespace chenglan
