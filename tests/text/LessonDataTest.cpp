// The data files of the plum-blossom reading, the judgment browser and the miscellaneous
// divinations, read from build/bin/dat the way the program reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "text/Gbk.h"
#include "text/IniFile.h"

namespace chenglan {
namespace {

const std::string kDat = std::string(CHENGLAN_BINARY_DIR) + "/bin/dat/";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Lines ended by CR LF, a bare CR or a bare LF.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// True when every byte of `text` belongs to a double-byte GBK character (no ASCII at all).
bool AllDoubleByte(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
        if (GbkCharLength(text, i) != 2) return false;
    }
    return true;
}

TEST(PlumData, EveryTrigramHasTheEightTopics) {
    IniFile ini;
    ASSERT_TRUE(ini.Load(kDat + "meihy.dat"));
    const char* trigrams[] = {"乾", "兑", "离", "震", "巽", "坎", "艮", "坤"};
    const char* topics[] = {"家宅", "婚姻", "求名", "生产", "疾病", "交易", "官讼", "出行"};
    std::set<std::string> seen;
    for (const char* t : trigrams) {
        const std::string section = std::string(t) + "卦";
        ASSERT_TRUE(ini.HasSection(section)) << Utf8ForDisplay(section);
        for (const char* topic : topics) {
            const std::string value = ini.GetString(section, topic);
            EXPECT_GE(value.size(), 16u) << Utf8ForDisplay(section + topic);
            EXPECT_TRUE(AllDoubleByte(value)) << Utf8ForDisplay(value);
            EXPECT_TRUE(seen.insert(value).second) << "repeated: " << Utf8ForDisplay(value);
        }
        EXPECT_EQ(ini.Keys(section).size(), 8u) << Utf8ForDisplay(section);
    }
}

TEST(PlumData, JudgmentSubjectsHoldTolNumberedSentences) {
    IniFile ini;
    ASSERT_TRUE(ini.Load(kDat + "meihy.dat"));
    const char* subjects[] = {"天气", "求财", "求官", "学业", "婚姻", "词讼", "房屋", "病伤", "行人", "六神", "杂项"};
    std::set<std::string> seen;
    for (const char* s : subjects) {
        const int tol = ini.GetInt(s, "tol", 0);
        EXPECT_GE(tol, 12) << Utf8ForDisplay(s);
        // Exactly the keys tol, 1 .. tol: a sentence past tol would never be shown.
        EXPECT_EQ(ini.Keys(s).size(), static_cast<std::size_t>(tol) + 1) << Utf8ForDisplay(s);
        for (int n = 1; n <= tol; ++n) {
            const std::string value = ini.GetString(s, std::to_string(n));
            EXPECT_GE(value.size(), 16u) << Utf8ForDisplay(s) << " " << n;
            EXPECT_TRUE(AllDoubleByte(value)) << Utf8ForDisplay(value);
            EXPECT_TRUE(seen.insert(value).second) << "repeated: " << Utf8ForDisplay(value);
        }
    }
}

TEST(MiscDivinations, EveryListedKindHasItsSection) {
    const std::vector<std::string> lines = SplitLines(ReadFile(kDat + "zazhan.txt"));
    ASSERT_FALSE(lines.empty());
    // Line 1: each name followed by an ASCII comma (GBK trail bytes are never a comma).
    std::vector<std::string> kinds;
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines[0].size(); ++i) {
        if (lines[0][i] == ',') {
            kinds.push_back(lines[0].substr(start, i - start));
            start = i + 1;
        }
    }
    EXPECT_EQ(start, lines[0].size()) << "text after the last comma is no kind";
    ASSERT_GE(kinds.size(), 11u);
    std::set<std::string> seenLines;
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(Utf8ForDisplay(kind));
        ASSERT_FALSE(kind.empty());
        // The window's scan: skip to the exact "[kind]" line, show every line up to "[end]".
        const std::string key = "[" + kind + "]";
        bool found = false;
        std::vector<std::string> body;
        for (const std::string& line : lines) {
            if (found && line == "[end]") break;
            if (!found && line == key)
                found = true;
            else if (found && line != key)
                body.push_back(line);
        }
        ASSERT_TRUE(found);
        EXPECT_GE(body.size(), 11u);
        for (const std::string& line : body) {
            EXPECT_TRUE(AllDoubleByte(line)) << Utf8ForDisplay(line);
            EXPECT_NE(line.front(), '[');
            EXPECT_TRUE(seenLines.insert(line).second) << "repeated: " << Utf8ForDisplay(line);
        }
    }
    // Every section is closed, and no section is left unlisted.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("[end]")), static_cast<std::ptrdiff_t>(kinds.size()));
}

TEST(HelpPages, PrimerAndGuideAreUtf8HtmlCoveringTheChart) {
    const std::string primer = ReadFile(kDat + "help/mvzs.html");
    const std::string guide = ReadFile(kDat + "help/Morvel.html");
    for (const std::string* page : {&primer, &guide}) {
        ASSERT_FALSE(page->empty());
        EXPECT_NE(page->find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_TRUE(GbkFromUtf8(*page).ok()) << "not UTF-8, or a character outside GBK";
        EXPECT_NE(page->find("</html>"), std::string::npos);
    }
    // Every concept the chart shows has a heading of its own in the primer.
    std::string headings;
    for (std::size_t at = primer.find("<h2"); at != std::string::npos; at = primer.find("<h2", at + 1)) {
        headings += primer.substr(at, primer.find("</h2>", at) - at) + "\n";
    }
    for (const char8_t* term :
         {u8"纳甲", u8"六亲", u8"六神", u8"世应", u8"用神", u8"旬空", u8"伏神", u8"卦身", u8"动变"}) {
        EXPECT_NE(headings.find(Utf8Literal(term)), std::string::npos) << Utf8Literal(term) << " has no heading";
    }
}

}  // namespace
}  // namespace chenglan
