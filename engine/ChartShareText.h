// A six-line reading's header and chart as plain text to share (复制盘面): for a forum, a chat or
// an assistant. The rows line up in any monospaced font that gives a CJK character two columns,
// as the GBK bytes of the text count them (what `chenglan-cli reading` prints).
#pragma once

#include <string>
#include <string_view>

namespace chenglan {

// True for the heading line that opens a reading's analysis (爻像解析：, 卦像解析：): the line
// ends in 解析： after at most six other characters; blanks and ideographic spaces after it do
// not count. `line` is GBK without its line end.
bool IsAnalysisHeading(std::string_view line);

// The lines of `paneText` (GBK, lines ended by CR LF, CR or LF) before the analysis heading,
// without trailing blanks or blank lines at the end, each ended by '\n'. A non-empty `analysis`
// (the memo's text) follows after one blank line, its line ends made '\n' the same way.
std::string ChartShareText(std::string_view paneText, std::string_view analysis = {});

}  // namespace chenglan
