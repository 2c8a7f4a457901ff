// Reading panes as styled text and as the RTF files of a record.
#include "StoreFixture.h"
#include "records/PaneFiles.h"

namespace chenglan::storetest {
namespace {

// Span offsets and lengths count GBK bytes: 干支 is bytes 0 to 3, the CR LF 4 and 5, and 爻像解析： bytes
// 6 to 15. So {6, 12} runs through the final newline, and {6, 10} stops just before x.
TEST(PaneStyledText, AppliesSpansInOrderAndEndsParagraphsAtLineBreaks) {
    PaneText pane;
    pane.text = "干支\r\n爻像解析：x\n";
    pane.spans.push_back({0, 4, 0x0000FF, std::nullopt, std::nullopt});  // 干支 blue
    pane.spans.push_back({6, 12, std::nullopt, -2, std::nullopt});       // the analysis smaller
    pane.spans.push_back({6, 10, 0x0000FF, std::nullopt, true});         // its heading blue, bold
    // The -2 takes the 12-point base down to 10 points, which shows as 20 half-points. The third
    // span sets colour and bold but leaves the size from the second span in place.
    StyledText styled = PaneStyledText(pane, "宋体", 12);
    EXPECT_EQ(styled.PlainText(), "干支\n爻像解析：x\n");
    ASSERT_EQ(styled.runs.size(), 4u);
    EXPECT_EQ(styled.runs[0].text, "干支");
    EXPECT_EQ(styled.runs[0].rgb, 0x0000FFu);
    // The CR LF becomes a single newline in a run of its own, because the blue span ends before
    // it. That run has the default colour 0.
    EXPECT_EQ(styled.runs[1].text, "\n");
    EXPECT_EQ(styled.runs[1].rgb, 0u);
    EXPECT_EQ(styled.runs[2].text, "爻像解析：");
    EXPECT_TRUE(styled.runs[2].bold);
    EXPECT_EQ(styled.runs[2].halfPoints, 20);
    EXPECT_EQ(styled.runs[3].text, "x\n");
    EXPECT_FALSE(styled.runs[3].bold);
    EXPECT_EQ(styled.runs[3].halfPoints, 20);
    for (const auto& run : styled.runs) EXPECT_EQ(run.fontName, "宋体");
}

TEST_F(StoreTest, PaneFilesAreSavedWithTheCaseAndReadBack) {
    ReadingPanes panes;
    panes.sixLine.text = "六爻\r\n";
    panes.plum.text = "梅花\r\n";
    CaseRecord r = SampleRecord("张三");
    // The loop below checks that the file on disk holds exactly the bytes ReadCase returns for
    // each pane.
    std::int32_t id = db.AddCase(r, PaneFileBytes(panes, "宋体", 12));
    ASSERT_GE(id, 0) << db.errorText();
    CasePanes back;
    ASSERT_TRUE(db.ReadCase(id, r, &back)) << db.errorText();
    for (bool plum : {false, true}) {
        const std::optional<std::string>& rtf = plum ? back.plum : back.sixLine;
        ASSERT_TRUE(rtf.has_value());
        EXPECT_EQ(ReadBytes(db.PaneFilePath(id, plum)), std::vector<std::uint8_t>(rtf->begin(), rtf->end()));
        StyledText styled;
        ASSERT_TRUE(ReadRtf(*rtf, styled));
        // ReadRtf gives the stored CR LF back as a single newline.
        EXPECT_EQ(styled.PlainText(), plum ? "梅花\n" : "六爻\n");
    }
}

}  // namespace
}  // namespace chenglan::storetest
