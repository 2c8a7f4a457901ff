/*
 * Checks the INI reader and writer and the text table. IniFile reads CR LF text and matches
 * section and key names regardless of case. It keeps the order and spelling of what it read, and
 * writes CR LF lines with no spaces around the equals sign. The text table gives an empty string
 * for unknown ids. It splits judgment and line texts at their first markers that stand as whole
 * characters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "text/IniFile.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

TEST(IniFile, ReadsGbkBytesCaseInsensitivelyAndWritesWindowsStyle) {
    IniFile ini;
    ASSERT_TRUE(ini.LoadText("[Set]\r\nQianGua=1\r\n[classes]\r\n1=默认\r\n2=财运\r\n"));
    EXPECT_EQ(ini.GetInt("set", "qiangua", 0), 1);
    EXPECT_EQ(ini.GetInt("set", "nagan", 7), 7);
    EXPECT_EQ(ini.GetString("classes", "2"), "财运");
    EXPECT_EQ(ini.Keys("classes"), (std::vector<std::string>{"1", "2"}));
    ini.SetInt("set", "nagan", 0);
    const std::string text = ini.Text();
    // rfind at position 0 is a starts-with test: the new key goes at the end of the existing Set
    // section, which keeps its spelling as read.
    EXPECT_EQ(text.rfind("[Set]\r\nQianGua=1\r\nnagan=0\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n[classes]\r\n1=默认\r\n2=财运\r\n"), std::string::npos);
    EXPECT_EQ(text.find(" = "), std::string::npos);
}

// A section line that lacks its closing bracket is skipped; the keys after it stay in the section
// before it, and the file written back reads the same.
TEST(IniFile, ASectionLineWithoutItsBracketIsSkippedAndTheTextReadsBackTheSame) {
    IniFile ini;
    ASSERT_TRUE(
        ini.LoadText("[winpos]\r\nleft=10\r\n[ming宋体\r\ntop=-3\r\n  [classes\rcount=3\r\n[set]\r\nnagan=1\r\n"));
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"winpos", "set"}));
    EXPECT_EQ(ini.Keys("winpos"), (std::vector<std::string>{"left", "top", "count"}));
    IniFile again;
    // Reading the written text back must give the same sections, keys and values.
    ASSERT_TRUE(again.LoadText(ini.Text()));
    EXPECT_EQ(again.Sections(), ini.Sections());
    EXPECT_EQ(again.Keys("winpos"), ini.Keys("winpos"));
    EXPECT_EQ(again.GetInt("winpos", "count", 0), 3);
}

TEST(IniFile, MissingFileLoadsAsEmpty) {
    IniFile ini;
    // Load reports false for a missing file, yet lookups afterwards still return their defaults.
    EXPECT_FALSE(ini.Load("/nonexistent/dir/set.ini"));
    EXPECT_EQ(ini.GetString("set", "qiangua", "d"), "d");
}

TEST(TextTable, MissingIdReadsAsEmpty) {
    // Both a negative id and one past the table's end read as empty rather than failing.
    EXPECT_TRUE(TextTable::Get(-5).empty());
    EXPECT_TRUE(TextTable::Get(999999).empty());
}

TEST(TextTable, UseGodAndTopicTextsAreComplete) {
    std::vector<int> ids;
    for (int id = 6600; id <= 6614; ++id) ids.push_back(id);
    for (int id = 6620; id <= 6625; ++id) ids.push_back(id);
    for (int id = 7100; id <= 7109; ++id) ids.push_back(id);
    for (int id = 7200; id <= 7204; ++id) ids.push_back(id);
    for (int id = 7210; id <= 7217; ++id) ids.push_back(id);
    for (int id : ids) EXPECT_FALSE(TextTable::Get(id).empty()) << id;
    // Two texts end in a tab; 螣蛇's own text spells it 腾蛇.
    EXPECT_EQ(TextTable::Get(6603).back(), '\t');
    EXPECT_EQ(TextTable::Get(6620), "青龙发动，进财进禄福无穷，但容易因酒色成灾。\t");
    EXPECT_EQ(TextTable::Get(6623), "腾蛇主虚惊怪异，容易有思想负担。");
    EXPECT_EQ(TextTable::Get(7217), "应期可在辰、戌、丑、未、年月日时，八、五、十、日。");
}

TEST(TextTable, SplitsAtTheFirstMarkersOfWholeCharacters) {
    // 祊 (0xB5 0x74) carries a 't' as its trail byte, which is no marker.
    const JudgmentParts j = SplitJudgment(
        "\xB5\x74"
        "A"
        "t"
        "B"
        "x"
        "C"
        "x"
        "t");
    EXPECT_EQ(j.judgment,
              "\xB5\x74"
              "A");
    EXPECT_EQ(j.tuan, "B");
    // Only the first t and the first x split the text; later markers stay in the last part, so C,
    // x, t come through as Cxt.
    EXPECT_EQ(j.xiang, "Cxt");
    const JudgmentParts none = SplitJudgment("A");
    EXPECT_EQ(none.judgment, "A");
    EXPECT_TRUE(none.tuan.empty());
    EXPECT_TRUE(none.xiang.empty());
    const LineParts line = SplitLine("潜龙，勿用。x象曰：潜龙勿用，阳在下也。");
    EXPECT_EQ(line.text, "潜龙，勿用。");
    EXPECT_EQ(line.xiang, "象曰：潜龙勿用，阳在下也。");
    EXPECT_EQ(SplitLine("A").text, "A");
}

}  // namespace
}  // namespace chenglan
