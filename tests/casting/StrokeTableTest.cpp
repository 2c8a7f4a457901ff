/*
 * Tests the stroke table dat/hzlen.dat, which holds four-byte records, one per GB2312 code from
 * 0xB0A1 on, with the count in bytes 2 and 3. The tests check that the committed file equals
 * make_hzlen's output, that lookups give the counts of traditional forms, and how a two-byte code
 * maps to a record number. They also check that a rewrite changes only the count bytes of its own
 * record. Edits run on a ScratchTable copy so the committed table stays as it is, and short or
 * missing tables must give a zero count or a failed edit.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "casting/StrokeTable.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

const std::string kTable = std::string(CHENGLAN_SOURCE_DIR) + "/dat/hzlen.dat";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A scratch copy of the committed table, removed at the end of the test.
class ScratchTable {
public:
    explicit ScratchTable(const std::string& name)
        : path_((fs::path(testing::TempDir()) / ("hzlen_" + name + "_" + std::to_string(getpid()) + ".dat")).string()) {
        // overwrite_existing replaces a copy left by an earlier run that had the same process id.
        fs::copy_file(kTable, path_, fs::copy_options::overwrite_existing);
    }
    ~ScratchTable() {
        std::error_code ec;
        // Both calls take an error_code, so the destructor reports nothing and never throws while
        // it restores owner read and write and removes the copy.
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write, ec);
        fs::remove(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(StrokeTable, CommittedTableIsWhatTheGeneratorMakes) {
    const std::string out =
        (fs::path(testing::TempDir()) / ("hzlen_regenerated_" + std::to_string(getpid()) + ".dat")).string();
    const std::string command = std::string(CHENGLAN_BINARY_DIR) + "/tools/make_hzlen " + out;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string generated = ReadFile(out);
    fs::remove(out);
    const std::string committed = ReadFile(kTable);
    // A size other than record count times record size fails here before any byte comparison.
    ASSERT_EQ(committed.size(), static_cast<std::size_t>(kStrokeRecordCount * kStrokeRecordSize));
    EXPECT_TRUE(generated == committed) << "dat/hzlen.dat differs from make_hzlen's output";
}

TEST(StrokeTable, CountsAreThoseOfTheTraditionalForms) {
    struct Case {
        const char* character;
        int strokes;
    };
    // 办 辦, 宝 寶, 边 邊, 当 當, 张 張, 后 後, 干 幹 (OpenCC's first choice); 爻 and 一 have no other form.
    const Case cases[] = {{"办", 16}, {"宝", 20}, {"边", 18}, {"当", 13}, {"张", 11},
                          {"爻", 4},  {"后", 9},  {"干", 13}, {"一", 1},  {"啊", 10}};
    for (const Case& c : cases) EXPECT_EQ(LookupStrokes(kTable, c.character), c.strokes) << c.character;
    // Every one of the 6763 characters has a count; the five empty cells of row 55 have none.
    const std::string table = ReadFile(kTable);
    int withCount = 0;
    // A record counts as filled when either count byte is non-zero.
    for (int r = 0; r < kStrokeRecordCount; ++r) withCount += (table[4 * r + 2] != 0 || table[4 * r + 3] != 0);
    EXPECT_EQ(withCount, 6763);
    // 0xD7FA falls among the five empty cells at the end of row 55, so it has no count.
    EXPECT_EQ(LookupStrokes(kTable, "\xD7\xFA"), 0);
}

TEST(StrokeTable, RecordNumbersAndWhatHasNoCount) {
    // The record number is (lead - 0xB0) * 94 + (trail - 0xA1): 0xB1A1 gives 94, and 0xF7FE gives
    // 71 * 94 + 93 = 6767.
    EXPECT_EQ(StrokeRecordNumber("啊"), 0);  // 0xB0A1
    EXPECT_EQ(StrokeRecordNumber("\xF7\xFE"), 6767);
    EXPECT_EQ(StrokeRecordNumber("\xB1\xA1"), 94);
    EXPECT_EQ(LookupStrokes(kTable, "\xF7\xFE"), 23);  // 齄 (齇)

    // Codes before 0xB0A1 give negative numbers: 0xA1A2 gives -15 * 94 + 1 = -1409, and 0xAFFE
    // gives -94 + 93 = -1. Only a byte below 0xA0 gives no number at all.
    EXPECT_EQ(StrokeRecordNumber("、"), -1409);  // 0xA1A2: before the first record
    EXPECT_EQ(StrokeRecordNumber("\xAF\xFE"), -1);
    EXPECT_EQ(StrokeRecordNumber("\xB0\x40"), std::nullopt);  // a byte below 0xA0
    EXPECT_EQ(LookupStrokes(kTable, "、"), 0);                // GB2312 symbol row (0xA1A2)
    EXPECT_EQ(LookupStrokes(kTable, "\xB0\x40"), 0);          // trail byte below 0xA0 (GBK only)
    EXPECT_EQ(LookupStrokes(kTable, "\x81\xA1"), 0);          // lead byte below 0xA0
    EXPECT_EQ(LookupStrokes(kTable, "\xF8\xA1"), 0);          // past the last record
    EXPECT_EQ(LookupStrokes(kTable, "张三"), 0);              // not one character
    EXPECT_EQ(LookupStrokes(kTable, "a"), 0);
    EXPECT_EQ(LookupStrokes(kTable + ".missing", "张"), 0);
}

TEST(StrokeTable, ShortTableGivesNoCount) {
    ScratchTable scratch("short");
    // At 400 bytes only records 0 to 99 remain, so 啊 at record 0 still reads 10, while 张 lies past
    // the end and reads 0.
    fs::resize_file(scratch.path(), 4 * 100);
    EXPECT_EQ(LookupStrokes(scratch.path(), "啊"), 10);
    EXPECT_EQ(LookupStrokes(scratch.path(), "张"), 0);
}

TEST(StrokeTable, RewriteChecksCharacterAndCountAndKeepsTheFirstBytes) {
    ScratchTable scratch("rewrite");
    struct Case {
        const char* character;
        const char* count;
        bool ok;
        const char* message;
    };
    // A count must be 1 to 50 and the input exactly one two-byte character. A readable character
    // whose record falls outside the table is reported as not found.
    const Case cases[] = {
        {"爻", "0", false, "请输入一个汉字,且笔画数在1--50之间"},
        {"爻", "51", false, "请输入一个汉字,且笔画数在1--50之间"},
        {"爻", "x", false, "请输入一个汉字,且笔画数在1--50之间"},
        {"a", "5", false, "请输入汉字"},
        {"爻爻", "5", false, "请输入汉字"},
        {"\xB0\x40", "5", false, "请输入一个汉字,且笔画数在1--50之间"},  // a byte below 0xA0
        {"、", "5", false, "找不到这个汉字的笔画"},                      // record outside the table
        {"\xAF\xFE", "5", false, "找不到这个汉字的笔画"},                // computes record -1
        {"爻", "1", true, "完成修改"},
        {"张", "50", true, "完成修改"},
    };
    // The cases run in order on one scratch copy, so the last two rewrites are what the checks
    // below read back.
    for (const Case& c : cases) {
        StrokeEditResult r = RewriteStrokes(scratch.path(), c.character, c.count);
        EXPECT_EQ(r.ok, c.ok) << c.character << " " << c.count;
        EXPECT_EQ(r.message, c.message) << c.character << " " << c.count;
    }
    EXPECT_EQ(LookupStrokes(scratch.path(), "爻"), 1);
    EXPECT_EQ(LookupStrokes(scratch.path(), "张"), 50);
    // Only bytes 2-3 of the two records changed.
    const std::string before = ReadFile(kTable), after = ReadFile(scratch.path());
    ASSERT_EQ(before.size(), after.size());
    const int yao = StrokeRecordNumber("爻").value(), zhang = StrokeRecordNumber("张").value();
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int record = static_cast<int>(i / 4);
        // Skips the count bytes, offsets 2 and 3, of the two rewritten records; every other byte
        // must equal the committed table.
        if ((record == yao || record == zhang) && i % 4 >= 2) continue;
        ASSERT_EQ(before[i], after[i]) << "byte " << i;
    }
}

TEST(StrokeTable, RewriteReportsATableItCannotOpenOrThatIsShort) {
    const std::string missing = (fs::path(testing::TempDir()) / "no_such_dir" / "hzlen.dat").string();
    StrokeEditResult r = RewriteStrokes(missing, "爻", "4");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.caption, "错误");
    // A rewrite that fails to open the table must not create it.
    EXPECT_FALSE(fs::exists(missing));

    ScratchTable scratch("short_rewrite");
    fs::resize_file(scratch.path(), 4 * 100);
    r = RewriteStrokes(scratch.path(), "张", "7");
    EXPECT_FALSE(r.ok);
    // The record of 张 lies past the 400 bytes, so the rewrite fails instead of growing the file.
    EXPECT_EQ(fs::file_size(scratch.path()), 400u);  // nothing appended past the end
}

TEST(StrokeTable, FindForEdit) {
    int count = -1;
    // 丂 has no GB2312 record and no simplified form to fall back on, so it is not found.
    EXPECT_EQ(FindStrokesForEdit(kTable, "丂", count).message, "找不到这个汉字的笔画");  // GBK only, no record
    EXPECT_TRUE(FindStrokesForEdit(kTable, "張", count).ok);                             // read as 张
    EXPECT_EQ(count, 11);
    EXPECT_EQ(FindStrokesForEdit(kTable, "\xAF\xFE", count).message, "找不到这个汉字的笔画");
    EXPECT_EQ(FindStrokesForEdit(kTable, "a", count).message, "请输入汉字");
    StrokeEditResult found = FindStrokesForEdit(kTable, "张", count);
    EXPECT_TRUE(found.ok);
    EXPECT_EQ(count, 11);
    EXPECT_TRUE(CheckStrokeTable(kTable).ok);
    EXPECT_EQ(CheckStrokeTable(kTable + ".missing").message, "汉字库文件丢失！");
    found = FindStrokesForEdit(kTable + ".missing", "张", count);
    EXPECT_TRUE(found.ok);
    // With the table missing the lookup still reports ok but leaves a count of 0.
    EXPECT_EQ(count, 0);  // nothing to rewrite
}

}  // namespace
}  // namespace chenglan
