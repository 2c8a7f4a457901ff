// Export, import and clearing of the whole store with its pane files.
#include "StoreFixture.h"

namespace chenglan::storetest {
namespace {

namespace fs = std::filesystem;

// Three live records are made with Add, and each gets two pane files written straight into the
// pane directory. The fixture also sets up a second, empty store and an export directory, each in
// its own scratch directory that TearDown removes.
class TransferTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // std::ofstream does not create directories, so the pane directory must exist before
        // WritePane. Each file names its record id, so copies can be told apart.
        fs::create_directories(db.PaneDir());
        for (const char* asker : {"张三", "李四", "王五"}) {
            std::int32_t id = Add(asker);
            WritePane(db.PaneFilePath(id, false), "{\\rtf1 six " + std::to_string(id) + "}");
            WritePane(db.PaneFilePath(id, true), "{\\rtf1 plum " + std::to_string(id) + "}");
        }
        other = MakeScratchDir("other");
        ASSERT_TRUE(otherDb.Open(other)) << otherDb.errorText();
        exportDir = MakeScratchDir("export");
    }
    void TearDown() override {
        fs::remove_all(other);
        fs::remove_all(exportDir);
        StoreTest::TearDown();
    }
    static void WritePane(const std::string& path, const std::string& text) {
        WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // The names are sorted, so two lists compare equal whatever order the directory gives. The
    // list is empty when the directory is missing.
    static std::vector<std::string> PaneNames(const std::string& paneDir) {
        std::vector<std::string> names;
        if (fs::is_directory(paneDir))
            for (const auto& e : fs::directory_iterator(paneDir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The other store holds one record and one pane file of its own.
    void FillOther() {
        // Record 0 gets only its six-line pane file. An import that keeps or drops the old store
        // then shows in both the record file and the pane names.
        CaseRecord r = SampleRecord("旧人");
        ASSERT_EQ(otherDb.AddRecord(r), 0);
        fs::create_directories(otherDb.PaneDir());
        WritePane(otherDb.PaneFilePath(0, false), "old");
    }
    void ExpectOtherUnchanged() {
        EXPECT_EQ(otherDb.RecordCount(), 1) << otherDb.errorText();
        CaseRecord r;
        EXPECT_TRUE(otherDb.ReadRecord(0, r));
        EXPECT_EQ(FieldText(r.asker), "旧人");
        EXPECT_EQ(PaneNames(otherDb.PaneDir()), std::vector<std::string>{"0.rtf"});
    }

    std::string other, exportDir;
    CaseStore otherDb;
};

TEST_F(TransferTest, ExportThenImportGivesTheSameRecordsAndPanes) {
    ASSERT_TRUE(db.DeleteRecord(1));
    ASSERT_TRUE(db.ExportTo(exportDir)) << db.errorText();
    EXPECT_EQ(ReadBytes(exportDir + "morvel0.dat"), ReadBytes(File0()));  // deleted slot included
    // 20 header bytes plus 3 slots of 1212 bytes each gives 3656 bytes; the deleted slot still
    // takes its space.
    EXPECT_EQ(fs::file_size(exportDir + "morvel0.dat"), 20u + 3 * 1212);
    // These are two files each for cases 0 and 2.
    EXPECT_EQ(PaneNames(exportDir + "morvel_f").size(), 4u);  // the deleted case's went with it
    // A second export into the same directory replaces the files and reuses morvel_f.
    Add("赵六");
    // The new record is appended as slot 3 instead of reusing slot 1, so the export grows to four
    // slots. 赵六 gets no pane files.
    ASSERT_TRUE(db.ExportTo(exportDir)) << db.errorText();
    EXPECT_EQ(fs::file_size(exportDir + "morvel0.dat"), 20u + 4 * 1212);

    FillOther();
    ASSERT_TRUE(otherDb.ImportFrom(exportDir + "morvel0.dat")) << otherDb.errorText();
    EXPECT_EQ(ReadBytes(other + "dat/morvel0.dat"), ReadBytes(File0()));
    // Case 3 has no pane files in either store, so both lists hold the same four names.
    EXPECT_EQ(PaneNames(otherDb.PaneDir()), PaneNames(db.PaneDir()));  // the old 0.rtf is gone
    EXPECT_EQ(ReadBytes(otherDb.PaneFilePath(2, true)), ReadBytes(db.PaneFilePath(2, true)));
    // A fresh store reads the imported files from disk, so this result does not rest on anything
    // the importing store kept in memory.
    CaseStore restarted;
    ASSERT_TRUE(restarted.Open(other));
    SearchCriteria all;
    std::vector<std::int32_t> ids;
    ASSERT_TRUE(restarted.Search(all, ids));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 2, 3}));
    EXPECT_FALSE(fs::exists(other + "dat/morvel.import"));
}

TEST_F(TransferTest, ImportWithoutPaneDirectoryLeavesNoPaneFiles) {
    FillOther();
    // Only the record file is copied, with no morvel_f directory beside it.
    fs::copy_file(File0(), exportDir + "morvel0.dat");
    ASSERT_TRUE(otherDb.ImportFrom(exportDir + "morvel0.dat")) << otherDb.errorText();
    EXPECT_EQ(otherDb.RecordCount(), 3);
    // The other store's own 0.rtf is removed as well, so no old reading is left beside the
    // imported case 0.
    EXPECT_TRUE(PaneNames(otherDb.PaneDir()).empty());
}

// The source is built by hand. The header goes in the first file only, and slots 0 to 49999 fill
// morvel0.dat. The remaining 10000 go to morvel1.dat, which has no header of its own. Each slot
// carries its own id, since import checks it.
TEST_F(TransferTest, ImportOfASixtyThousandSlotStoreCopiesTwoFiles) {
    RecordFileHeader h;
    h.slotCount = 60000;
    h.fileCount = 2;
    auto head = h.Encode();
    std::vector<std::uint8_t> first(head.begin(), head.end()), second;
    CaseRecord r = SampleRecord("某人");
    for (std::int32_t id = 0; id < h.slotCount; ++id) {
        r.id = id;
        auto slot = r.Encode();
        auto& file = id < SlotsPerFile ? first : second;
        file.insert(file.end(), slot.begin(), slot.end());
    }
    WriteBytes(exportDir + "morvel0.dat", first);
    WriteBytes(exportDir + "morvel1.dat", second);
    WriteBytes(exportDir + "morvel2.dat", {1, 2, 3});  // beyond fileCount: not copied
    FillOther();
    ASSERT_TRUE(otherDb.ImportFrom(exportDir + "morvel0.dat")) << otherDb.errorText();
    EXPECT_EQ(otherDb.RecordCount(), 60000);
    EXPECT_EQ(fs::file_size(other + "dat/morvel1.dat"), 10000u * 1212);
    EXPECT_FALSE(fs::exists(other + "dat/morvel2.dat"));
    // Slot 59999 lies in the second file, so reading it shows both files were copied.
    EXPECT_TRUE(otherDb.ReadRecord(59999, r)) << otherDb.errorText();
    EXPECT_EQ(r.id, 59999);
}

// Every slot of a source is checked as the store's readers will read it; the first fault is named
// and the store stays as it was.
TEST_F(TransferTest, BadSourcesLeaveTheStoreUntouchedAndSayWhy) {
    FillOther();
    struct Source {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* named;  // in the message
    };
    // This is the offset of slot 1 in the record file: the 20-byte header, then slot 0.
    constexpr std::size_t kSlot1 = 20 + 1212;
    // Each source starts from the real three-slot file and changes only a few bytes, so the named
    // fault is the only one in it.
    auto withHeader = [&](auto change) {
        auto bytes = ReadBytes(File0());
        change(bytes);
        return bytes;
    };
    auto put = [](std::vector<std::uint8_t>& b, std::size_t at, std::string_view text) {
        std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    };
    // Offsets past kSlot1 land in slot 1's fields, as the expected messages name them: the id at
    // 0, the deleted flag at 4, the asker at 5, the category at 17, the matter at 1062 and the
    // method at 1190. The truncated source leaves its third slot only 5 bytes.
    std::vector<Source> sources = {
        {"garbage", std::vector<std::uint8_t>(500, 0xAB), "类型"},
        {"too short", {3, 0, 0}, "不完整"},
        {"unknown kind", withHeader([](auto& b) { b[0] = 2; }), "类型"},
        {"negative count", withHeader([](auto& b) { b[7] = 0x80; }), "计数"},
        {"file count", withHeader([](auto& b) { b[14] = 2; }), "文件数"},
        {"truncated", withHeader([](auto& b) { b.resize(20 + 2 * 1212 + 5); }), "不完整"},
        {"slots beyond the file", withHeader([](auto& b) { b[4] = 200; }), "不完整"},
        {"deleted flag", withHeader([](auto& b) { b[kSlot1 + 4] = 7; }), "第1条记录的删除标记"},
        {"another slot's id", withHeader([](auto& b) { b[kSlot1] = 0; }), "第1条记录的编号是0"},
        {"control character", withHeader([&](auto& b) { put(b, kSlot1 + 5, "A\x1B"); }), "求测人含有控制字符"},
        {"unterminated", withHeader([](auto& b) { std::fill_n(b.begin() + kSlot1 + 1062, 42, 'x'); }),
         "占问事宜没有结束符"},
        {"not GBK", withHeader([&](auto& b) { put(b, kSlot1 + 17, "\xFF\xFF"); }), "类别不是GBK"},
        {"lead byte alone", withHeader([&](auto& b) { put(b, kSlot1 + 1190, std::string("\xB0\0", 2)); }),
         "起卦方式不是GBK"},
        {"impossible day", withHeader([](auto& b) { b[kSlot1 + 36] = 31, b[kSlot1 + 34] = 2; }), "时间"},
        {"lunar flag", withHeader([](auto& b) { b[kSlot1 + 42] = 2; }), "农历"},
    };
    // Each source must be refused with a message naming its fault. It must leave the other store's
    // record and pane file as FillOther made them, with no import copy left behind.
    for (const auto& source : sources) {
        std::string path = exportDir + "morvel0.dat";
        WriteBytes(path, source.bytes);
        EXPECT_FALSE(otherDb.ImportFrom(path)) << source.what;
        EXPECT_NE(otherDb.errorText().find(source.named), std::string::npos)
            << source.what << ": " << otherDb.errorText();
        ExpectOtherUnchanged();
        EXPECT_FALSE(fs::exists(other + "dat/morvel.import")) << source.what;
    }
    // A deleted slot is not read beyond its flag: whatever else it holds, the source is taken.
    auto deleted = withHeader([&](auto& b) {
        // Slot 1 is marked deleted with 1, while its asker bytes hold a control character and a
        // byte that is not GBK.
        b[kSlot1 + 4] = 1;
        put(b, kSlot1 + 5, "\x1B\xFF");
    });
    WriteBytes(exportDir + "morvel0.dat", deleted);
    // This import succeeds and replaces the other store with three slots. The refused import of a
    // missing file then leaves that count unchanged.
    EXPECT_TRUE(otherDb.ImportFrom(exportDir + "morvel0.dat")) << otherDb.errorText();
    EXPECT_FALSE(otherDb.ImportFrom(exportDir + "missing.dat"));
    EXPECT_EQ(otherDb.RecordCount(), 3);
}

TEST_F(TransferTest, ImportOfTheStoresOwnFileIsRefused) {
    auto before = ReadBytes(File0());
    // The refusal must come with a message. A path through dat/.. that names the same file is
    // refused as well.
    EXPECT_FALSE(db.ImportFrom(File0()));
    EXPECT_FALSE(db.errorText().empty());
    EXPECT_FALSE(db.ImportFrom(dir + "dat/../dat/morvel0.dat"));
    EXPECT_EQ(ReadBytes(File0()), before);
    // All six pane files the fixture wrote are still there.
    EXPECT_EQ(PaneNames(db.PaneDir()).size(), 6u);
}

TEST_F(TransferTest, ImportMissingASecondRecordFileIsRefused) {
    FillOther();
    RecordFileHeader h;
    // 50001 slots need two files. The first file is padded to exactly 50000 slots, and no
    // morvel1.dat exists, so the message must name that file.
    h.slotCount = 50001;
    h.fileCount = 2;
    auto head = h.Encode();
    WriteBytes(exportDir + "morvel0.dat", std::vector<std::uint8_t>(head.begin(), head.end()));
    fs::resize_file(exportDir + "morvel0.dat", 20 + 50000LL * 1212);
    EXPECT_FALSE(otherDb.ImportFrom(exportDir + "morvel0.dat"));
    EXPECT_NE(otherDb.errorText().find("morvel1.dat"), std::string::npos);
    ExpectOtherUnchanged();
}

TEST_F(TransferTest, ImportKilledAtAnyStepLeavesTheOldStoreOrTheNewOneAndNoCopy) {
    ASSERT_TRUE(db.ExportTo(exportDir));
    FillOther();
    const auto oldStore = ReadBytes(other + "dat/morvel0.dat");
    using store::StoreStep;
    for (StoreStep step : {StoreStep::ReplacementJournalWritten, StoreStep::ReplacementStaged,
                           StoreStep::FirstOldFileSetAside, StoreStep::OldStoreSetAside, StoreStep::FirstNewFileMovedIn,
                           StoreStep::NewStoreMovedIn, StoreStep::ReplacementCommitted}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The import must reach each listed step. A false result would mean it ran to its end
        // without being killed there.
        ASSERT_TRUE(RunAndKill(other, step, [&](CaseStore& mine) { mine.ImportFrom(exportDir + "morvel0.dat"); }));
        CaseStore again;
        // Opening the store again is what finishes or undoes the interrupted import.
        ASSERT_TRUE(again.Open(other)) << again.errorText();
        // Until the journal says the new store counts, the import is undone; after, finished.
        const bool undone = step != StoreStep::ReplacementCommitted;
        // oldStore is compared on every pass, so the reset below must rebuild the same bytes
        // FillOther wrote.
        EXPECT_EQ(ReadBytes(other + "dat/morvel0.dat"), undone ? oldStore : ReadBytes(File0()));
        EXPECT_EQ(PaneNames(again.PaneDir()), undone ? std::vector<std::string>{"0.rtf"} : PaneNames(db.PaneDir()));
        EXPECT_FALSE(fs::exists(other + "dat/morvel.import"));
        // Back to the other store's own state for the next step.
        ASSERT_TRUE(again.ClearAll());
        CaseRecord r = SampleRecord("旧人");
        ASSERT_EQ(again.AddRecord(r), 0);
        WritePane(again.PaneFilePath(0, false), "old");
    }
}

TEST_F(TransferTest, ClearLeavesAnEmptyStoreWhoseFirstRecordIsZero) {
    // A file in the pane directory that is not a pane file must survive the clear.
    WritePane(db.PaneDir() + "/notes.txt", "kept");
    ASSERT_TRUE(db.ClearAll()) << db.errorText();
    // Only the 20-byte header is left.
    EXPECT_EQ(ReadBytes(File0()).size(), 20u);
    EXPECT_EQ(db.RecordCount(), 0);
    EXPECT_EQ(PaneNames(db.PaneDir()), std::vector<std::string>{"notes.txt"});
    CaseStore restarted;
    ASSERT_TRUE(restarted.Open(dir));
    CaseRecord r = SampleRecord("新");
    // Ids start at 0 again after a clear, even in a store opened afresh.
    EXPECT_EQ(restarted.AddRecord(r), 0);
}

TEST_F(TransferTest, ClearKilledAtAnyStepLeavesTheStoreOrAnEmptyOneAndNoCopy) {
    const auto before = ReadBytes(File0());
    const std::vector<std::string> panes = PaneNames(db.PaneDir());
    using store::StoreStep;
    // Nothing is reset between passes. Each undone clear leaves the store as it was, so
    // ReplacementCommitted, which empties it, has to come last.
    for (StoreStep step : {StoreStep::ReplacementJournalWritten, StoreStep::ReplacementStaged,
                           StoreStep::FirstOldFileSetAside, StoreStep::OldStoreSetAside, StoreStep::FirstNewFileMovedIn,
                           StoreStep::NewStoreMovedIn, StoreStep::ReplacementCommitted}) {
        SCOPED_TRACE(static_cast<int>(step));
        ASSERT_TRUE(RunAndKill(dir, step, [](CaseStore& mine) { mine.ClearAll(); }));
        CaseStore again;
        ASSERT_TRUE(again.Open(dir)) << again.errorText();
        // Until the journal says the empty store counts, the clear is undone; after, finished.
        const bool undone = step != StoreStep::ReplacementCommitted;
        EXPECT_EQ(again.RecordCount(), undone ? 3 : 0);
        EXPECT_EQ(ReadBytes(File0()).size(), undone ? before.size() : 20u);
        EXPECT_EQ(PaneNames(again.PaneDir()), undone ? panes : std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(dir + "dat/morvel.import"));
        // No partial record file may be left either.
        EXPECT_FALSE(fs::exists(File0() + ".part"));
    }
}

TEST_F(TransferTest, ExportReportsAMissingRecordFile) {
    RecordFileHeader h;
    h.slotCount = 50001;
    h.fileCount = 2;
    auto bytes = ReadBytes(File0());
    auto head = h.Encode();
    // The new header is copied over the first 20 bytes, keeping the three real slots behind it.
    // Padding then makes the first file exactly 50000 slots long, and the missing morvel1.dat must
    // be named in the error.
    std::copy(head.begin(), head.end(), bytes.begin());
    WriteBytes(File0(), bytes);
    fs::resize_file(File0(), 20 + 50000LL * 1212);
    EXPECT_FALSE(db.ExportTo(exportDir));
    EXPECT_NE(db.errorText().find("morvel1.dat"), std::string::npos);
}

}  // namespace
}  // namespace chenglan::storetest
