// chenglan-cli records, run on a scratch application directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "records/CaseStore.h"
#include "text/Rtf.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

// Each test starts from a fresh folder. SetUp stores three cases through CaseStore and writes
// placeholder pane files for records 0 and 1, so that delete, clear and export have panes to act
// on. The CLI then runs against that folder through --data-dir, while db stays open beside it, so
// tests can read back what a command stored or rewrite records without the CLI knowing.
class RecordsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("cli_records_" + std::to_string(getpid()));
        // Clears whatever an earlier run with the same process id left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // An ASSERT in SetUp stops the test before any command runs against a store that failed to
        // open.
        ASSERT_TRUE(db.Open(dir));
        struct Row {
            const char* asker;
            const char* category;
            const char* matter;
            std::int16_t year;
            std::uint8_t lunar;
        } rows[] = {
            {"张三", "财运", "求财", 2008, 0}, {"小张", "婚姻", "问婚事", 2006, 1}, {"李四", "财运", "出行", 2010, 0}};
        for (const auto& row : rows) {
            CaseRecord r;
            SetField(r.asker, row.asker);
            SetField(r.category, row.category);
            SetField(r.matter, row.matter);
            // The note holds a CRLF, which show prints unchanged and the CSV export wraps in
            // quotes.
            SetField(r.note, "第一行\r\n第二行");
            SetField(r.mainLines, "222131");
            SetField(r.changedLines, "222121");
            SetField(r.methodName, "铜钱摇卦");
            r.castTime = {row.year, 7, 3, 23, 30};
            // A single flag sets both fields, so a lunar row is always in a leap month here.
            r.lunarInput = r.leapMonth = row.lunar;
            // A negative result from AddRecord is treated as a failure.
            ASSERT_GE(db.AddRecord(r), 0);
        }
        fs::create_directories(db.PaneDir());
        // Each record gets a plain pane file and an m-suffixed one. The placeholder RTF is just
        // enough to exist; no test reads it.
        for (const char* name : {"0.rtf", "0m.rtf", "1.rtf", "1m.rtf"})
            std::ofstream(db.PaneDir() + "/" + name) << "{\\rtf1}";
    }
    void TearDown() override { fs::remove_all(dir); }
    // directory_iterator gives no order, so the result is compared only where the folder holds a
    // single entry.
    static std::vector<std::string> FileNames(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        return names;
    }
    CliRun Records(const std::string& args) { return Cli("records " + args + " --data-dir " + dir); }
    static std::vector<char> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string dir;
    CaseStore db;
};

const std::string kHead = U8(u8"ID\t求测人\t日期\t类别\t占问事宜\n");
const std::string kRow0 = U8(u8"0\t张三\t公2008-7-3\t财运\t求财\n");
const std::string kRow1 = U8(u8"1\t小张\t农闰2006-7-3\t婚姻\t问婚事\n");
const std::string kRow2 = U8(u8"2\t李四\t公2010-7-3\t财运\t出行\n");

TEST_F(RecordsCommand, ListShowAndSearch) {
    // list prints the rows in ID order under a tab-separated header.
    EXPECT_EQ(Records("list").out, kHead + kRow0 + kRow1 + kRow2);
    CliRun show = Records("show 1");
    EXPECT_EQ(show.exit, 0);
    // The fixture sets no use god, and show prints 兄弟 for it. The note keeps its CRLF.
    for (const char8_t* part :
         {u8"求测人：小张\n", u8"日期：农闰2006-7-3 23:30\n", u8"用神：兄弟\n", u8"本卦：222131  变卦：222121\n",
          u8"起卦方式：铜钱摇卦\n", u8"附加信息：\n第一行\r\n第二行\n"})
        EXPECT_NE(show.out.find(U8(part)), std::string::npos) << U8(part);
    struct Case {
        std::string args;
        std::string out;
        int exit;
    } cases[] = {
        {U8(u8"search --asker 张"), kHead + kRow0 + kRow1, 0},
        {U8(u8"search --asker 张 --asker-whole"), U8(u8"没有找到符合条件的卦例。\n"), 1},
        {U8(u8"search --asker 湃"), U8(u8"没有找到符合条件的卦例。\n"), 1},
        {U8(u8"search --category 财运 --category-whole --years 2009-2010"), kHead + kRow2, 0},
        {U8(u8"search --matter 婚 --years 2006-2006"), kHead + kRow1, 0},
        {"search --years 2008-2007", U8(u8"结束年必须大于或等于起始年\n"), 1},
        {"search --years 1899-2000", U8(u8"年份必须在1900到2050年之间\n"), 1},
        {"show 3", U8(u8"没有编号为3的卦例。\n"), 1},
    };
    for (const auto& c : cases) {
        CliRun r = Records(c.args);
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.exit, c.exit) << c.args;
    }
    // A non-numeric ID and an unknown subcommand are usage errors.
    EXPECT_EQ(Records("show x").exit, 2);
    EXPECT_EQ(Records("frobnicate").exit, 2);
}

TEST_F(RecordsCommand, SearchesByWhatWasCastAndByText) {
    CaseRecord r;
    ASSERT_TRUE(db.ReadRecord(2, r));
    // After this rewrite, record 2 is the only static case, the only 时间起卦 case, the only one whose
    // note is in traditional script, and the only one with use god relation 3. The searches below
    // pick it out by each of these.
    SetField(r.mainLines, "111112");  // 天风姤 without a moving line
    SetField(r.changedLines, "111112");
    SetField(r.methodName, "时间起卦");
    SetField(r.note, "後來應驗");
    r.useGodRelation = 3;
    ASSERT_TRUE(db.WriteRecord(2, r));
    const std::string none = U8(u8"没有找到符合条件的卦例。\n");
    struct Case {
        std::string args;
        std::string out;
    } cases[] = {
        {U8(u8"search --main 地天泰"), kHead + kRow0 + kRow1},
        {U8(u8"search --main 泰 --asker 李"), none},
        {U8(u8"search --main 天風姤"), kHead + kRow2},
        {U8(u8"search --changed 地火明夷"), kHead + kRow0 + kRow1},
        {U8(u8"search --changed 天风姤"), none},  // a static case has no changed hexagram
        {"search --moving none", kHead + kRow2},
        {"search --moving any", kHead + kRow0 + kRow1},
        {"search --moving 2", kHead + kRow0 + kRow1},
        {"search --moving 1,2", none},
        {U8(u8"search --use-god 官鬼"), kHead + kRow2},
        {U8(u8"search --method-name 时间"), kHead + kRow2},
        {U8(u8"search --text 应验"), kHead + kRow2},  // either script
        {U8(u8"search --text 第二 --asker 张"), kHead + kRow0 + kRow1},
    };
    for (const auto& c : cases) {
        CliRun run = Records(c.args);
        // A rebuild may print a progress line first. Everything up to the end of that line is cut
        // away so the results compare exactly.
        const std::size_t progress = run.out.find(U8(u8"正在重建搜索索引："));
        if (progress != std::string::npos) run.out.erase(0, run.out.find('\n', progress) + 1);
        EXPECT_EQ(run.out, c.out) << c.args;
    }
    EXPECT_EQ(Records(U8(u8"search --main 无此卦")).exit, 2);
    EXPECT_EQ(Records("search --moving 7").exit, 2);

    // The index follows the command's own changes without being rebuilt.
    CliRun add =
        Records(U8(u8"add --lines 222131 --time 2008-10-17T09:30 --asker 赵六 --matter 问财 --category 财运 "
                   u8"--note 果然应验"));
    ASSERT_EQ(add.exit, 0) << add.out;
    CliRun found = Records(U8(u8"search --text 应验"));
    // No rebuild line may appear: the add has already brought the index up to date.
    EXPECT_EQ(found.out.find(U8(u8"正在重建")), std::string::npos) << found.out;
    EXPECT_NE(found.out.find(U8(u8"3\t赵六")), std::string::npos) << found.out;
    ASSERT_EQ(Records("delete 3").exit, 0);
    EXPECT_EQ(Records(U8(u8"search --text 果然")).out, none);
    // A store changed behind its back is searched after a rebuild, announced on stderr.
    SetField(r.note, "果然");
    ASSERT_TRUE(db.WriteRecord(2, r));
    CliRun rebuilt = Records(U8(u8"search --text 果然"));
    EXPECT_NE(rebuilt.out.find(U8(u8"正在重建搜索索引： 3/3\n")), std::string::npos) << rebuilt.out;
    EXPECT_NE(rebuilt.out.find(kHead + kRow2), std::string::npos) << rebuilt.out;
}

TEST_F(RecordsCommand, ExportsTheCaseListAsASpreadsheet) {
    CaseRecord r;
    ASSERT_TRUE(db.ReadRecord(2, r));
    // The note is chosen so the export must quote it, double its inner quotes and defuse the
    // leading =.
    SetField(r.note, "=1+1, \"引\"");  // a formula, a comma and quotes
    ASSERT_TRUE(db.WriteRecord(2, r));
    const std::string file = dir + "/cases.csv";
    CliRun run = Records("export --csv " + file);
    ASSERT_EQ(run.exit, 0) << run.out;
    const std::vector<char> bytes = ReadFile(file);
    const std::string csv(bytes.begin(), bytes.end());
    // The file opens with a byte-order mark and ends each row in CRLF. A field holding a CRLF, a
    // comma or a quote is quoted, inner quotes are doubled, and a leading = gains an apostrophe.
    // Dates appear in both calendars: lunar 2006 leap 7/3 is listed as 2006-08-26, and Gregorian
    // 2008-07-03 is 六月初一.
    EXPECT_EQ(csv, U8(u8"\uFEFF编号,求测人,公历,农历,类别,占问事宜,本卦,变卦,动爻,用神,起卦方式,附加信息\r\n"
                      u8"0,张三,2008-07-03 23:30,2008年六月初一,财运,求财,地天泰,地火明夷,2,兄弟,铜钱摇卦,"
                      u8"\"第一行\r\n第二行\"\r\n"
                      u8"1,小张,2006-08-26 23:30,2006年闰七月初三,婚姻,问婚事,地天泰,地火明夷,2,兄弟,铜钱摇卦,"
                      u8"\"第一行\r\n第二行\"\r\n"
                      u8"2,李四,2010-07-03 23:30,2010年五月廿二,财运,出行,地天泰,地火明夷,2,兄弟,铜钱摇卦,"
                      u8"\"'=1+1, \"\"引\"\"\"\r\n"));
}

TEST_F(RecordsCommand, DeleteExportImportClear) {
    CliRun del = Records("delete 0");
    EXPECT_EQ(del.exit, 0) << del.out;
    // Deleting a record removes both of its pane files.
    EXPECT_FALSE(fs::exists(db.PaneFilePath(0, false)));
    EXPECT_FALSE(fs::exists(db.PaneFilePath(0, true)));
    EXPECT_EQ(Records("delete 0").exit, 1);  // already gone: the count is not raised again
    // RecordCount still counts the freed slot, while freeCount records it; a second delete of the
    // same ID exits 1 and changes neither.
    EXPECT_EQ(db.RecordCount(), 3);
    EXPECT_EQ(db.header().freeCount, 1);

    std::string exported = dir + "/exported";
    EXPECT_EQ(Records("export " + exported).exit, 0);
    // The export folder receives the store file and the panes under morvel_f.
    EXPECT_TRUE(fs::exists(exported + "/morvel_f/1m.rtf"));
    EXPECT_EQ(Records("clear").exit, 2);  // needs --yes
    // The refused clear left every remaining row in place.
    EXPECT_EQ(Records("list").out, kHead + kRow1 + kRow2);
    CliRun clear = Records("clear --yes");
    EXPECT_EQ(clear.exit, 0) << clear.out;
    EXPECT_EQ(Records("list").out, kHead);
    EXPECT_FALSE(fs::exists(db.PaneFilePath(1, false)));

    CliRun garbage = Records("import " + exported + "/morvel_f/1.rtf");
    EXPECT_EQ(garbage.exit, 1);
    EXPECT_NE(garbage.out.find(U8(u8"不是完好的卦例记录文件")), std::string::npos) << garbage.out;
    // The store's own current file is refused as an import source.
    EXPECT_EQ(Records("import " + dir + "/dat/morvel0.dat").exit, 1);
    // Importing the exported copy restores rows 1 and 2 and their pane files.
    CliRun import = Records("import " + exported + "/morvel0.dat");
    EXPECT_EQ(import.exit, 0) << import.out;
    EXPECT_EQ(Records("list").out, kHead + kRow1 + kRow2);
    EXPECT_TRUE(fs::exists(db.PaneFilePath(1, true)));
}

TEST_F(RecordsCommand, StoredControlCharactersAreNeverPrintedRaw) {
    // A store from elsewhere may hold them: a tab and a terminal escape written straight into slot 0.
    auto bytes = ReadFile(dir + "/dat/morvel0.dat");
    const std::string asker = "a\tb", matter = "\x1B[31mred";
    // Copying to end()+1 also copies each string's terminating NUL, so the stored field ends right
    // after the planted bytes.
    std::copy(asker.begin(), asker.end() + 1, bytes.begin() + 20 + 5);
    std::copy(matter.begin(), matter.end() + 1, bytes.begin() + 20 + 1062);
    std::ofstream(dir + "/dat/morvel0.dat", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A tab is shown as \x09 and ESC as \x1B, so the tab-separated columns stay intact and the
    // terminal is never sent an escape sequence.
    const std::string row = U8(u8"0\ta\\x09b\t公2008-7-3\t财运\t\\x1B[31mred\n");
    EXPECT_EQ(Records("list").out, kHead + row + kRow1 + kRow2);
    EXPECT_NE(Records("show 0").out.find(U8(u8"求测人：a\\x09b\n")), std::string::npos);
}

TEST_F(RecordsCommand, RefusesWhatWouldOtherwiseSucceedSilently) {
    // A FIFO named like a store file; import must refuse it by its type and not block opening it.
    mkfifo((dir + "/pipe.dat").c_str(), 0644);
    CliRun fifo = Records("import " + dir + "/pipe.dat");  // would wait for a writer for ever
    EXPECT_EQ(fifo.exit, 1);
    EXPECT_NE(fifo.out.find(U8(u8"不是普通文件")), std::string::npos) << fifo.out;
    // An empty data directory is not the current one.
    const std::string cwd = dir + "/cwd";
    fs::create_directories(cwd);
    // With an empty --data-dir, the first run starts from the test's working folder and the second
    // from the empty cwd folder; the exit status is the second run's. cwd must still be empty
    // afterwards, so nothing was created in the current folder.
    EXPECT_EQ(Cli("records list --data-dir '' 2>&1; cd " + cwd + " && " + CHENGLAN_BINARY_DIR +
                  "/bin/chenglan-cli records list --data-dir ''")
                  .exit,
              1);
    EXPECT_TRUE(fs::is_empty(cwd));
}

// Commands that read write nothing: a data folder whose dat/ is a file is refused, not "mended".
TEST_F(RecordsCommand, ReadingCommandsWriteNothing) {
    const std::string other = dir + "/other";
    fs::create_directories(other);
    // dat is made a plain file. Each reading command must fail with 不是目录, and the folder must
    // still hold only that file afterwards.
    WriteAll(other + "/dat", "a file");
    for (const char* sub : {"list", "show 0", "search --asker x", "export "}) {
        // export is the only one of these that needs a destination, so the path is appended only
        // for it.
        const std::string args = std::string("records ") + sub + (std::string(sub) == "export " ? other + "/out" : "");
        const CliRun run = Cli(args + " --data-dir " + other);
        EXPECT_EQ(run.exit, 1) << args << run.out;
        EXPECT_NE(run.out.find(U8(u8"不是目录")), std::string::npos) << run.out;
    }
    EXPECT_EQ(FileNames(other), std::vector<std::string>{"dat"});
    // A folder with dat/ but no store yet reads as an empty store, and stays without one.
    fs::remove(other + "/dat");
    fs::create_directories(other + "/dat");
    // With an empty dat folder, list prints just the header and creates no store file.
    EXPECT_EQ(Cli("records list --data-dir " + other).out, kHead);
    EXPECT_TRUE(fs::is_empty(other + "/dat"));
}

// Damaged stores and files that are no regular files are refused, never hung on or crashed by.
TEST_F(RecordsCommand, DamagedStoresArePlainFailures) {
    const std::string first = dir + "/dat/morvel0.dat";
    // The original bytes are kept so the store can be put back between cases.
    const std::string saved = ReadAll(first);
    // Counts sound on their own, 1,638,350,000 slots in 32,767 files, that the file does not hold.
    std::string huge = saved;
    // The counts are overwritten with the values described above. list and search must report the
    // store as incomplete instead of reaching for slots the file does not hold.
    huge.replace(4, 4, std::string("\xB0\x3C\xA7\x61", 4));
    huge.replace(14, 2, std::string("\xFF\x7F", 2));
    WriteAll(first, huge);
    for (const char* sub : {"list", "search --asker x"}) {
        const CliRun run = Records(sub);
        EXPECT_EQ(run.exit, 1) << sub << run.out;
        EXPECT_NE(run.out.find(U8(u8"不完整")), std::string::npos) << run.out;
    }
    // A pipe in the store's place: every command answers at once (within the 20 s the shell gives).
    fs::remove(first);
    ASSERT_EQ(::mkfifo(first.c_str(), 0644), 0);
    for (const std::string& sub :
         std::vector<std::string>{"list", "show 0", "delete 0", "import " + dir + "/nowhere/morvel0.dat"}) {
        // timeout ends a command that blocks on the FIFO with a status other than 1, which fails
        // the check instead of hanging the test.
        const CliRun run = Shell("timeout 20 " + CliPath() + " records " + sub + " --data-dir " + dir);
        EXPECT_EQ(run.exit, 1) << sub << run.out;
    }
    fs::remove(first);
    WriteAll(first, saved);
    // A deleted flag of 2 is damage for every command alike.
    std::string flagged = saved;
    // The byte set here is the one the expected message names as record 1's deleted flag.
    flagged[20 + 1212 + 4] = 2;
    WriteAll(first, flagged);
    for (const char* sub : {"list", "show 1", "delete 1"}) {
        const CliRun run = Records(sub);
        EXPECT_EQ(run.exit, 1) << sub << run.out;
        EXPECT_NE(run.out.find(U8(u8"第1条记录的删除标记无效（2）")), std::string::npos) << run.out;
    }
    // The file is byte-identical afterwards, so even delete wrote nothing on finding the damage.
    EXPECT_EQ(ReadAll(first), flagged);
}

// A file name that is no UTF-8 is echoed with its bytes escaped, not as replacement characters.
TEST_F(RecordsCommand, FileNamesThatAreNoUtf8AreEchoedEscaped) {
    // The shell's printf puts a raw 0xFF byte in the path. The error must echo it as \xFF and
    // contain no U+FFFD replacement character, whose UTF-8 bytes are EF BF BD.
    const CliRun run = Records("import \"$(printf '/nowhere/a\\377b/morvel0.dat')\"");
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.out.find("/nowhere/a\\xFFb/morvel0.dat"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\xEF\xBF\xBD"), std::string::npos) << run.out;
}

TEST_F(RecordsCommand, AddLaysOutTheChartAndSavesItAsTheMainWindowDoes) {
    const std::string cast =
        U8(u8"add --lines 222131 --time 2008-10-17T09:30 --asker 赵六 --matter 问财 "
           u8"--method-name 铜钱摇卦 --use-god 妻财 ");
    // The category's surrounding blanks are trimmed before saving. The new case becomes record 3,
    // after the fixture's three.
    CliRun add = Records(cast + U8(u8"--category ' 财运 ' --note '备注:'"));
    EXPECT_EQ(add.exit, 0) << add.out;
    EXPECT_EQ(add.out, U8(u8"已保存卦例3（赵六-公2008-10-17）。\n"));
    CaseRecord r;
    ASSERT_TRUE(db.ReadRecord(3, r));
    EXPECT_EQ(FieldText(r.category), "财运");  // trimmed
    EXPECT_EQ(FieldText(r.note), "备注:");
    EXPECT_EQ(FieldText(r.methodName), "铜钱摇卦");
    EXPECT_EQ(FieldText(r.mainLines), "222131");
    // The changed lines are derived from the cast: the 3 in 222131 becomes 2 in 222121. The use
    // god 妻财 is stored as relation 2, and with no place given both coordinates are stored as -501.
    EXPECT_EQ(FieldText(r.changedLines), "222121");
    EXPECT_EQ(r.useGodRelation, 2);
    EXPECT_EQ(r.longitude, -501.0f);
    EXPECT_EQ(r.latitude, -501.0f);
    // Both panes saved as rich text that reads back to the reading itself.
    const std::string reading = U8(u8"reading --lines 222131 --time 2008-10-17T09:30 --asker 赵六 --matter 问财 "
                                   u8"--method-name 铜钱摇卦 --use-god 妻财 --data-dir ") +
                                dir + " --pane ";
    // Each saved pane is parsed back from RTF and its plain text compared with the reading
    // command's output for the same cast. The size floor stops two empty texts from passing as
    // equal.
    for (bool plum : {false, true}) {
        std::ifstream in(db.PaneFilePath(3, plum), std::ios::binary);
        std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        StyledText styled;
        ASSERT_TRUE(ReadRtf(rtf, styled)) << plum;
        std::string expected = Cli(reading + (plum ? "plum" : "six")).out, saved = Utf8ForDisplay(styled.PlainText());
        // Erasing one byte at each CRLF drops the CR only, matching the line ends in the saved
        // text.
        for (std::size_t p; (p = expected.find("\r\n")) != std::string::npos;) expected.erase(p, 1);
        EXPECT_GT(saved.size(), 1000u);
        // The texts are too long to print on failure, so only their sizes are reported.
        EXPECT_TRUE(saved == expected) << "pane " << plum << ": " << saved.size() << " bytes saved, " << expected.size()
                                       << " expected";
    }

    struct Refused {
        std::string args;
        std::string message;
    } refused[] = {
        {cast + U8(u8"--category 财运"), U8(u8"附加信息不能为空\n")},
        {cast + U8(u8"--category '  ' --note x"), U8(u8"类别名不能为空\n")},
        {cast + U8(u8"--asker '' --category 财运 --note x"), U8(u8"姓名或占问事宜不能为空\n")},
        {cast + U8(u8"--asker '   ' --category 财运 --note x"), U8(u8"姓名或占问事宜不能为空\n")},
        {cast + U8(u8"--asker \"$(printf 'a\\tb')\" --category 财运 --note x"),
         U8(u8"求测人中含有控制字符，不能保存。\n")},
        {cast + U8(u8"--category 财运 --note \"$(printf 'a\\033[31mb')\""),
         U8(u8"附加信息中含有控制字符，不能保存。\n")},
    };
    for (const auto& c : refused) {
        CliRun run = Records(c.args);
        EXPECT_EQ(run.exit, 1) << c.args;
        EXPECT_EQ(run.out, c.message) << c.args;
    }
    // A year past 2050 is refused with exit 1 and a message; four cast digits are a usage error.
    CliRun badYear = Records(U8(u8"add --lines 222131 --time 2060-01-01T00:00 --category 财运 --note x"));
    EXPECT_EQ(badYear.exit, 1);
    EXPECT_FALSE(badYear.out.empty());
    EXPECT_EQ(Records(U8(u8"add --lines 2221 --time 2008-10-17T09:30 --category 财运 --note x")).exit, 2);
    // Four records: the fixture's three plus the one saved above, so none of the refused commands
    // stored anything.
    EXPECT_EQ(db.RecordCount(), 4);  // nothing stored by the refused ones
}

}  // namespace
}  // namespace chenglan
