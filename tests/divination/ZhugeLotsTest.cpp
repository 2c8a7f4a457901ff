/*
 * Draws a Zhuge lot from three characters. Each character's stroke count is read from a table
 * file, the last digits of the three counts form a number, and that number picks the lot whose
 * text is shown. SmallStrokeTable writes a temporary table holding only chosen counts, so every
 * sum in the cases is known. Refusals, the shipped table and the memo layout of a bare entry are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "casting/StrokeTable.h"
#include "divination/ZhugeLots.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

// A stroke table that knows only the counts given to it, removed at the end of the test. Its name
// carries the process id: the tests of this file run as separate processes at once, and one
// test must not remove the table under another's reads.
class SmallStrokeTable {
public:
    explicit SmallStrokeTable(const std::map<std::string, int>& counts)
        : path_((fs::path(testing::TempDir()) / ("hzlen_lots_" + std::to_string(getpid()) + ".dat")).string()) {
        // The table is kStrokeRecordCount zeroed records of kStrokeRecordSize bytes. Each given
        // count is stored in byte 2 of its character's record.
        std::string bytes(kStrokeRecordCount * kStrokeRecordSize, '\0');
        for (const auto& [character, count] : counts) {
            // The result is dereferenced directly, so every key must be a character that has a
            // record number.
            const int record = *StrokeRecordNumber(character);
            bytes[record * kStrokeRecordSize + 2] = static_cast<char>(count);
        }
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~SmallStrokeTable() { fs::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// 癌 is left out, so its record stays zero; the refusal test expects it to be reported as having no
// stroke count.
const std::map<std::string, int> kCounts = {{"啊", 10}, {"阿", 20}, {"埃", 30}, {"挨", 9},
                                            {"哎", 3},  {"唉", 8},  {"哀", 4},  {"皑", 5}};

TEST(ZhugeLots, LastDigitsOfTheStrokeCountsPickTheLot) {
    SmallStrokeTable table(kCounts);
    struct Case {
        const char* characters;
        int sum, lot;
    };
    // The last digits of the three counts form a number. For 哎唉皑, the counts 3, 8 and 5 give 385.
    // 384 is subtracted while the number is above 384, so 385 becomes 1 and 999 becomes 231. A
    // number of 0 is turned into 1.
    const Case cases[] = {
        {"啊阿埃", 0, 1},      // a sum of 0 counts as 1
        {"挨挨挨", 999, 231},  // 999 - 2 x 384
        {"哎唉哀", 384, 384},
        {"哎唉皑", 385, 1},
    };
    for (const Case& c : cases) {
        const LotDraw draw = DrawLot(table.path(), c.characters);
        ASSERT_TRUE(draw.ok) << c.characters;
        EXPECT_EQ(draw.sum, c.sum) << c.characters;
        EXPECT_EQ(draw.lot, c.lot) << c.characters;
    }
    // The lot number is written with three digits, using ○ for zero.
    EXPECT_EQ(DrawLot(table.path(), "啊阿埃").text,
              "【测字:啊阿埃,得第○○一签】\n\n"
              "●签诗：天门一挂榜，预定夺标人，马嘶芳草地，秋高听鹿鸣。\n"
              "\n※解签：大吉，事业、财运、健康、婚姻均顺遂。");
}

TEST(ZhugeLots, RefusesWhatIsNotThreeCharactersWithStrokeCounts) {
    SmallStrokeTable table(kCounts);
    struct Case {
        std::string input;
        std::string message, caption;
        bool errorIcon, clearInput;
    };
    // A wrong character count keeps the input without the error icon. A non-Chinese character sets
    // both the error icon and input clearing. An unknown stroke count names the character under
    // its own caption.
    const Case cases[] = {
        {"啊阿", "必须输入3个汉字", "错误", false, false},
        {"啊阿埃挨", "必须输入3个汉字", "错误", false, false},
        {"啊阿ab", "必须输入汉字", "错误", true, true},
        {"a啊阿b", "必须输入汉字", "错误", true, true},
        {"啊癌阿", "找不到\"癌\"这个汉字的笔画", "没有的字", false, false},
    };
    for (const Case& c : cases) {
        const LotDraw draw = DrawLot(table.path(), c.input);
        EXPECT_FALSE(draw.ok) << c.message;
        EXPECT_EQ(draw.message, c.message);
        EXPECT_EQ(draw.caption, c.caption) << c.message;
        EXPECT_EQ(draw.errorIcon, c.errorIcon) << c.message;
        EXPECT_EQ(draw.clearInput, c.clearInput) << c.message;
    }
    // All three characters are valid here, so the missing-table message comes from the absent file
    // alone.
    const LotDraw noTable = DrawLot(table.path() + ".missing", "啊阿埃");
    EXPECT_FALSE(noTable.ok);
    EXPECT_EQ(noTable.message, "汉字库文件丢失！");
}

TEST(ZhugeLots, TheEditsFirstTextDrawsALotFromTheShippedTable) {
    const LotDraw draw = DrawLot(StrokeTablePath(CHENGLAN_SOURCE_DIR), "求测字");
    ASSERT_TRUE(draw.ok) << draw.message;
    EXPECT_EQ(draw.sum, 726);  // 求 7, 測 12, 字 6
    // The digits 7, 2 and 6 give 726, and subtracting 384 once leaves 342.
    EXPECT_EQ(draw.lot, 342);
}

TEST(ZhugeLots, EntryWithoutExplanationShowsItAllAsTheVerse) {
    // Text before 签诗： goes after 得 in the heading and the rest becomes the verse; with no
    // explanation, ※ is followed by nothing. An empty entry leaves all three parts empty.
    EXPECT_EQ(LotMemoText("啊阿埃", "第○○一签签诗：甲"), "【测字:啊阿埃,得第○○一签】\n\n●签诗：甲\n\n※");
    EXPECT_EQ(LotMemoText("啊阿埃", ""), "【测字:啊阿埃,得】\n\n●\n\n※");
}

}  // namespace
}  // namespace chenglan
