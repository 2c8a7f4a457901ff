/*
 * Produces two on-demand explanations: the strength clause of one chart row, taken from
 * DescribeLine, and the analysis tail of a pane's text, found through GbkFind.
 */
#include "engine/Explain.h"

#include "engine/LineStrength.h"
#include "text/Gbk.h"

namespace chenglan {

std::string ExplainLine(const ChartData& chart, int method, int n) {
    const int first = (method == 3 || method == 4) ? 11 : 9;
    if (chart.yearPillar() == -1 || n < first || n > first + 10 || n % 2 == 0) return {};
    // Rows sit on every other text line. For example, with method 1 (first = 9), n = 13 gives k =
    // 6 - 2 = 4, and n = 19 gives k = 1.
    const int k = 6 - (n - first) / 2;
    const std::string label = std::to_string(k) + "爻";
    return label + DescribeLine(chart, label, k - 1, chart.lineBranch[static_cast<std::size_t>(k - 1)]).text;
}

std::string ExplanationText(std::string_view readingText, std::string_view plumText, int page) {
    const std::string_view source = page == 0 ? readingText : plumText;
    const std::string_view marker = page == 0 ? "爻像解析：　" : "卦像解析：　";
    const std::size_t k = GbkFind(source, marker);
    if (k == std::string_view::npos || k < 10) return {};
    return std::string(source.substr(k));
}

}  // namespace chenglan
