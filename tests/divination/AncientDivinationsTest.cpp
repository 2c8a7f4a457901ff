#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "divination/AncientDivinations.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(AncientDivinations, KindsAreTheNamesBeforeEachComma) {
    struct Case {
        const char* firstLine;
        Lines kinds;
    };
    const Case cases[] = {
        {"求财,出行,失物,", {"求财", "出行", "失物"}},
        {"求财,出行,失物", {"求财", "出行"}},   // text after the last comma is no name
        {"求财,,失物,", {"求财", "", "失物"}},  // an empty name between two commas counts
        {",", {""}},
        {"求财出行", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AncientDivinationKinds(std::string_view(c.firstLine)), c.kinds) << c.firstLine;
    EXPECT_TRUE(AncientDivinationKinds(Lines{}).empty());
}

TEST(AncientDivinations, LinesEndAtCrLfCrOrLf) {
    EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitTextLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitTextLines("\n\r"), (Lines{"", ""}));
}

TEST(AncientDivinations, SectionRunsFromItsHeaderToTheNextEnd) {
    const Lines file = {"出行,求财,末,空,",
                        "[end]",  // an end before the header does not stop the scan
                        "[出行]",
                        "出行一",
                        "[失物]",
                        "[end]",
                        "[求财]",
                        "求财一",
                        "[求财]",
                        "",
                        "求财二",
                        "[end]",
                        "[末]",
                        "末一"};
    struct Case {
        const char* kind;
        const char* text;
    };
    const Case cases[] = {
        {"求财", "求财一\n\n求财二\n"},  // only the second section; the repeated header is not shown
        {"出行", "出行一\n[失物]\n"},    // a bracketed body line is text
        {"末", "末一\n"},                // without [end] the section runs to the end of the file
        {"空", ""},                      // a kind without a section shows nothing
        {"出", ""},                      // headers match whole lines only
    };
    for (const Case& c : cases) EXPECT_EQ(AncientDivinationSection(file, c.kind), c.text) << c.kind;
}

TEST(AncientDivinations, MissingFileHasNoLinesAndTheShippedFileHasItsKinds) {
    EXPECT_FALSE(ReadAncientDivinations((fs::path(testing::TempDir()) / "no_zazhan.txt").string()));
    EXPECT_FALSE(ReadAncientDivinations(testing::TempDir()));  // a directory is no file
    const auto lines = ReadAncientDivinations(AncientDivinationsPath(std::string(CHENGLAN_BINARY_DIR) + "/bin"));
    ASSERT_TRUE(lines);
    const Lines kinds = AncientDivinationKinds(*lines);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), "眼跳");
    EXPECT_EQ(AncientDivinationSection(*lines, kinds.front()).substr(0, 10), "眼跳占法：");
}

}  // namespace
}  // namespace chenglan
