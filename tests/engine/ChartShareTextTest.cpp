// 复制盘面: the header and chart of a reading as plain text that lines up, with the analysis after
// it when asked for.
#include <gtest/gtest.h>

#include <string>

#include "engine/ChartSettings.h"
#include "engine/ChartShareText.h"
#include "engine/ReadingEngine.h"
#include "tests/engine/AppDirectory.h"

namespace chenglan {
namespace {

TEST(ChartShareText, StopsAtTheAnalysisHeadingAndTrimsBlanks) {
    const struct {
        const char* pane;
        const char* analysis;
        const char* shared;
    } cases[] = {
        {"求测人：某人\r\n主变卦  天风姤  \r\n\r\n爻像解析：　\r\n【用神】", "", "求测人：某人\n主变卦  天风姤\n"},
        {"甲\r乙　　\n\n\n卦像解析：\n丙", "", "甲\n乙\n"},
        {"甲\n爻像解析：\n丙", "分析一\r\n分析二\r\n\r\n", "甲\n\n分析一\n分析二\n"},
        {"甲\n不是解析：的标题行\n乙", "", "甲\n不是解析：的标题行\n乙\n"},  // a line longer than a heading
        {"", "分析", "分析\n"},
        {"  \n\n", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ChartShareText(c.pane, c.analysis), c.shared) << c.pane;
}

TEST(ChartShareText, TheChartOfAReadingLinesUpAsItsBytesCountColumns) {
    AppDirectory dir;
    QueryInfo q = EmptyQuery();
    SetQueryText(q.asker, "某人");
    SetQueryText(q.matter, "关心的事情");
    SetQueryText(q.methodName, "铜钱摇卦");
    SetQueryText(q.mainLines, "311214");
    SetQueryText(q.changedLines, "122111");
    q.castTime = {2025, 5, 2, 9, 30};
    const ComposedReading composed =
        ReadingEngine(dir.path()).Compose(q, "铜钱摇卦", ChartSettingsFile(dir.path()).Current());
    ASSERT_TRUE(composed.reading) << composed.error;
    const std::string shared = ChartShareText(composed.reading->panes.sixLine.text, composed.reading->memo);
    const std::size_t analysis = shared.find("爻像解析");
    ASSERT_NE(shared.find("主变卦"), std::string::npos);
    ASSERT_NE(analysis, std::string::npos);  // from the memo, after the chart
    EXPECT_EQ(shared.find("爻像解析"), analysis);
    // The six line rows: the main hexagram's line drawing starts in the same column in each.
    std::size_t column = std::string::npos;
    int rows = 0;
    for (std::size_t begin = 0; begin < analysis;) {
        const std::size_t end = shared.find('\n', begin);
        const std::string row = shared.substr(begin, end - begin);
        begin = end + 1;
        const std::size_t drawing = row.find("━");
        if (drawing == std::string::npos) continue;
        if (column == std::string::npos) column = drawing;
        EXPECT_EQ(drawing, column) << row;
        ++rows;
    }
    EXPECT_EQ(rows, 6);
}

}  // namespace
}  // namespace chenglan
