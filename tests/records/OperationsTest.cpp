// Adding, deleting, reading and rewriting records; slot reuse; the 50000-slot file boundary.
#include <sys/stat.h>

#include "StoreFixture.h"

namespace chenglan::storetest {
namespace {

TEST_F(StoreTest, EmptyStoreAnswersNothing) {
    CaseRecord r = SampleRecord("原样");
    EXPECT_EQ(db.RecordCount(), 0);
    EXPECT_FALSE(db.ReadRecord(0, r));
    SearchCriteria all;
    std::vector<std::int32_t> ids{7};
    EXPECT_TRUE(db.Search(all, ids));
    EXPECT_TRUE(ids.empty());
}

TEST_F(StoreTest, ReadOutsideTheSlotsLeavesTheRecordUntouched) {
    Add("张三");
    for (std::int32_t id : {-1, 1, 50000}) {
        CaseRecord r = SampleRecord("原样");
        EXPECT_FALSE(db.ReadRecord(id, r)) << id;
        EXPECT_TRUE(db.errorText().empty());
        EXPECT_EQ(FieldText(r.asker), "原样");
    }
}

TEST_F(StoreTest, ACaseIsItsRecordWithItsTwoPaneFiles) {
    const std::int32_t id = AddCase("A0");
    CaseRecord r;
    CasePanes panes;
    ASSERT_TRUE(db.ReadCase(id, r, &panes)) << db.errorText();
    EXPECT_EQ(panes.sixLine, PanesOf("A0").sixLine);
    EXPECT_EQ(panes.plum, PanesOf("A0").plum);
    // A missing pane file is a pane without bytes, not a failure of the case.
    std::filesystem::remove(db.PaneFilePath(id, true));
    ASSERT_TRUE(db.ReadCase(id, r, &panes));
    EXPECT_TRUE(db.errorText().empty());
    EXPECT_EQ(panes.sixLine, PanesOf("A0").sixLine);
    EXPECT_FALSE(panes.plum.has_value());

    // Rewritten in place, record and panes; a pane given without bytes goes.
    CaseRecord b = SampleRecord("B0");
    ASSERT_TRUE(db.RewriteCase(id, b, {PanesOf("B0").sixLine, std::nullopt})) << db.errorText();
    ASSERT_TRUE(db.ReadCase(id, r, &panes));
    EXPECT_EQ(FieldText(r.asker), "B0");
    EXPECT_EQ(panes.sixLine, PanesOf("B0").sixLine);
    EXPECT_FALSE(panes.plum.has_value());
    EXPECT_EQ(db.RecordCount(), 1);

    CaseRecord gone;
    ASSERT_TRUE(db.DeleteCase(id, gone)) << db.errorText();
    EXPECT_EQ(FieldText(gone.asker), "B0");
    EXPECT_TRUE(FileNames(db.PaneDir()).empty());
    EXPECT_FALSE(db.ReadCase(id, r, &panes));
    EXPECT_FALSE(db.DeleteCase(id, gone));  // not live: no case to delete, and no fault
    EXPECT_TRUE(db.errorText().empty());
    EXPECT_FALSE(db.RewriteCase(id, b, PanesOf("B0")));
    EXPECT_FALSE(db.errorText().empty());
}

TEST_F(StoreTest, AnAddedCaseReplacesPaneFilesLeftInItsSlot) {
    for (int i = 0; i < 31; ++i) Add("某人");
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(db.DeleteRecord(i));
    // Pane files of the deleted case in slot 0, as an older program left them behind.
    std::filesystem::create_directories(db.PaneDir());
    WriteBytes(db.PaneFilePath(0, false), {'o', 'l', 'd'});
    WriteBytes(db.PaneFilePath(0, true), {'o', 'l', 'd'});
    CaseRecord r = SampleRecord("NEW");
    ASSERT_EQ(db.AddCase(r, {PanesOf("NEW").sixLine, std::nullopt}), 0) << db.errorText();
    CasePanes panes;
    ASSERT_TRUE(db.ReadCase(0, r, &panes));
    EXPECT_EQ(panes.sixLine, PanesOf("NEW").sixLine);
    EXPECT_FALSE(panes.plum.has_value());
}

TEST_F(StoreTest, ScansHandOverTheLiveCasesOfAnIdRangeOrOfASearch) {
    // Live cases in slots 0, 2 and 300, written straight into the record file.
    RecordFileHeader h;
    h.slotCount = 301;
    h.freeCount = 298;
    h.reuseFree = 1;
    auto head = h.Encode();
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    for (std::int32_t id = 0; id <= 300; ++id) {
        CaseRecord r = SampleRecord("某" + std::to_string(id));
        r.id = id;
        r.deleted = id == 0 || id == 2 || id == 300 ? 0 : 1;
        auto slot = r.Encode();
        bytes.insert(bytes.end(), slot.begin(), slot.end());
    }
    WriteBytes(File0(), bytes);
    auto scan = [&](auto&&... range) {
        std::vector<std::pair<std::int32_t, std::string>> seen;
        EXPECT_TRUE(db.ScanCases(range..., [&](const CaseView& c) {
            seen.emplace_back(c.id(), std::string(c.asker()));
            EXPECT_EQ(c.record().id, c.id());
        })) << db.errorText();
        return seen;
    };
    using Seen = std::vector<std::pair<std::int32_t, std::string>>;
    EXPECT_EQ(scan(0, 300), (Seen{{0, "某0"}, {2, "某2"}}));  // the window's first list
    EXPECT_EQ(scan(SearchCriteria{}), (Seen{{0, "某0"}, {2, "某2"}, {300, "某300"}}));
    EXPECT_EQ(scan(2, 1000), (Seen{{2, "某2"}, {300, "某300"}}));
}

TEST_F(StoreTest, DeleteChangesOneSlotByteAndTheHeaderOnly) {
    Add("张三");
    Add("李四");
    auto before = ReadBytes(File0());
    ASSERT_TRUE(db.DeleteRecord(1)) << db.errorText();
    auto after = ReadBytes(File0());
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (before[i] != after[i]) changed.push_back(i);
    EXPECT_EQ(changed, (std::vector<std::size_t>{8, 20 + 1212 + 4}));  // freeCount, deleted byte
    CaseRecord r;
    EXPECT_FALSE(db.ReadRecord(1, r));
    EXPECT_TRUE(db.errorText().empty());
    EXPECT_EQ(r.deleted, 1);  // the deleted slot's bytes are handed back
    EXPECT_EQ(FieldText(r.asker), "李四");
}

TEST_F(StoreTest, DeletingADeletedSlotDoesNotRaiseFreeCountAgain) {
    Add("张三");
    ASSERT_TRUE(db.DeleteRecord(0));
    ASSERT_TRUE(db.DeleteRecord(0));
    EXPECT_EQ(Header().freeCount, 1);
    EXPECT_FALSE(db.DeleteRecord(1));  // never allocated
    EXPECT_FALSE(db.errorText().empty());
    ExpectConsistent(db);
}

// Deletions of the first n of `total` records, then one AddRecord: where it lands.
struct ReuseCase {
    int total, deletions;
    std::int32_t expectedId;
    std::int32_t freeAfter;
    std::uint8_t reuseAfter;
};

class ReuseTest : public StoreTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(ReuseTest, ThresholdOfThirtyDeletedSlots) {
    const ReuseCase& c = GetParam();
    for (int i = 0; i < c.total; ++i) Add("某人" + std::to_string(i));
    for (int i = 0; i < c.deletions; ++i) ASSERT_TRUE(db.DeleteRecord(i * 2)) << db.errorText();
    EXPECT_EQ(Add("新人"), c.expectedId);
    RecordFileHeader h = Header();
    EXPECT_EQ(h.freeCount, c.freeAfter);
    EXPECT_EQ(h.reuseFree, c.reuseAfter);
    ExpectConsistent(db);
}

INSTANTIATE_TEST_SUITE_P(Deletions, ReuseTest,
                         ::testing::Values(ReuseCase{60, 29, 60, 29, 0},   // below the threshold: append
                                           ReuseCase{60, 30, 0, 29, 1}));  // lowest deleted slot

TEST_F(StoreTest, LastDeletedSlotEndsReuseAndAppendingResumes) {
    for (int i = 0; i < 30; ++i) Add("某人");
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(db.DeleteRecord(i));
    for (int i = 0; i < 29; ++i) EXPECT_EQ(Add("再来"), i);
    EXPECT_EQ(Header().freeCount, 1);
    EXPECT_EQ(Header().reuseFree, 1);
    EXPECT_EQ(Add("最后"), 29);
    EXPECT_EQ(Header().freeCount, 0);
    EXPECT_EQ(Header().reuseFree, 0);
    EXPECT_EQ(Add("追加"), 30);
    ExpectConsistent(db);
}

TEST_F(StoreTest, ReuseModeWithoutADeletedSlotAppendsAndMendsTheHeader) {
    Add("张三");
    RecordFileHeader h = Header();
    h.freeCount = 1;  // a header that disagrees with its slots, as a faulty writer may leave it
    h.reuseFree = 1;
    auto bytes = ReadBytes(File0());
    auto head = h.Encode();
    std::copy(head.begin(), head.end(), bytes.begin());
    WriteBytes(File0(), bytes);
    EXPECT_EQ(Add("李四"), 1);
    EXPECT_EQ(Header().freeCount, 0);
    EXPECT_EQ(Header().reuseFree, 0);
    ExpectConsistent(db);
}

TEST_F(StoreTest, SlotFiftyThousandStartsTheSecondRecordFile) {
    // A store with 50000 slots in file 0, made sparse so the test stays small on disk.
    RecordFileHeader h;
    h.slotCount = 50000;
    auto head = h.Encode();
    std::filesystem::resize_file(File0(), 20 + 50000LL * 1212);
    {
        std::fstream f(File0(), std::ios::binary | std::ios::in | std::ios::out);
        f.write(reinterpret_cast<const char*>(head.data()), 20);
    }
    EXPECT_EQ(Add("五万零一"), 50000);
    EXPECT_EQ(Header().fileCount, 2);
    EXPECT_EQ(std::filesystem::file_size(dir + "dat/morvel1.dat"), 1212u);
    EXPECT_EQ(std::filesystem::file_size(File0()), 20 + 50000ULL * 1212);
    CaseRecord r;
    ASSERT_TRUE(db.ReadRecord(50000, r)) << db.errorText();
    EXPECT_EQ(FieldText(r.asker), "五万零一");
    EXPECT_EQ(r.id, 50000);
}

TEST_F(StoreTest, WriteRecordKeepsIdAndLiveStateAndRefusesDeletedSlots) {
    Add("张三");
    Add("李四");
    CaseRecord r;
    ASSERT_TRUE(db.ReadRecord(1, r));
    SetField(r.note, "改过的附加信息");
    r.id = 0;  // a caller's stale id or deleted flag must not reach the slot
    r.deleted = 1;
    ASSERT_TRUE(db.WriteRecord(1, r)) << db.errorText();
    CaseRecord back;
    ASSERT_TRUE(db.ReadRecord(1, back));
    EXPECT_EQ(back.id, 1);
    EXPECT_EQ(back.deleted, 0);
    EXPECT_EQ(FieldText(back.note), "改过的附加信息");
    EXPECT_EQ(db.RecordCount(), 2);

    ASSERT_TRUE(db.DeleteRecord(0));
    EXPECT_FALSE(db.WriteRecord(0, back));
    EXPECT_FALSE(db.errorText().empty());
    EXPECT_FALSE(db.WriteRecord(2, back));
    ExpectConsistent(db);
}

// A list filled earlier names its case by the fields it shows. Once another program has deleted
// that case and a new one has taken its slot, no operation given the old listing touches the slot,
// and a listing that differs in any shown field is not the case in the slot.
TEST_F(StoreTest, OperationsOnAChosenCaseLeaveAnotherCaseInItsSlotAlone) {
    for (int i = 0; i < 31; ++i) AddCase(i == 0 ? "旧" : "某人");
    CaseRecord listed;
    ASSERT_TRUE(db.ReadRecord(0, listed));
    const CaseListing chosen = ListingOf(listed);
    CaseStore other;
    ASSERT_TRUE(other.Open(dir)) << other.errorText();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(other.DeleteRecord(i)) << other.errorText();
    CaseRecord fresh = SampleRecord("新");
    ASSERT_EQ(other.AddCase(fresh, PanesOf("新")), 0) << other.errorText();

    CaseRecord r = SampleRecord("原样"), gone;
    EXPECT_FALSE(db.ReadCase(0, r, nullptr, &chosen));
    EXPECT_EQ(FieldText(r.asker), "原样");
    EXPECT_FALSE(db.WriteRecord(0, listed, &chosen));
    EXPECT_FALSE(db.RewriteCase(0, listed, PanesOf("旧"), &chosen));
    EXPECT_FALSE(db.DeleteCase(0, gone, &chosen));
    EXPECT_TRUE(db.errorText().empty()) << db.errorText();
    CasePanes panes;
    ASSERT_TRUE(db.ReadCase(0, r, &panes));
    EXPECT_EQ(FieldText(r.asker), "新");
    EXPECT_EQ(panes.sixLine, PanesOf("新").sixLine);
    EXPECT_EQ(panes.plum, PanesOf("新").plum);

    const CaseListing now = ListingOf(r);
    const auto differing = [&](auto change) {
        CaseListing l = now;
        change(l);
        return l;
    };
    for (const CaseListing& wrong :
         {differing([](CaseListing& l) { l.asker = "旧"; }), differing([](CaseListing& l) { l.date += "1"; }),
          differing([](CaseListing& l) { l.category = "婚姻"; }), differing([](CaseListing& l) { l.matter = "求官"; })})
        EXPECT_FALSE(db.ReadCase(0, r, nullptr, &wrong));
    // The listing of the case in the slot: the operations act.
    EXPECT_TRUE(db.ReadCase(0, r, nullptr, &now));
    EXPECT_TRUE(db.WriteRecord(0, r, &now)) << db.errorText();
    EXPECT_TRUE(db.DeleteCase(0, gone, &now)) << db.errorText();
    EXPECT_EQ(FieldText(gone.asker), "新");
    ExpectWhole(db);
}

// A record file shorter than the header's count is a damaged store: every operation refuses it,
// none reads part of it as if it were whole.
TEST_F(StoreTest, TruncatedRecordFileIsReportedNotPassedOver) {
    for (int i = 0; i < 3; ++i) Add("某人");
    std::filesystem::resize_file(File0(), 20 + 1212 * 2 + 100);
    CaseRecord r = SampleRecord("原样");
    for (std::int32_t id : {1, 2}) {
        EXPECT_FALSE(db.ReadRecord(id, r));
        EXPECT_NE(db.errorText().find("不完整"), std::string::npos);
        EXPECT_EQ(FieldText(r.asker), "原样");
    }
    SearchCriteria all;
    std::vector<std::int32_t> ids;
    EXPECT_FALSE(db.Search(all, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(db.DeleteRecord(2));
    EXPECT_FALSE(db.WriteRecord(2, r));
    EXPECT_EQ(std::filesystem::file_size(File0()), 20u + 1212 * 2 + 100);
}

TEST_F(StoreTest, DamagedHeaderAndMissingFilesAreReported) {
    Add("张三");
    auto bytes = ReadBytes(File0());
    bytes[14] = 5;  // fileCount disagrees with slotCount
    WriteBytes(File0(), bytes);
    CaseStore other;
    EXPECT_FALSE(other.Open(dir));
    EXPECT_FALSE(other.errorText().empty());
    CaseRecord r = SampleRecord("新");
    EXPECT_EQ(db.AddRecord(r), -1);
    EXPECT_EQ(db.RecordCount(), -1);
    EXPECT_EQ(ReadBytes(File0()), bytes);  // nothing written over it

    std::filesystem::remove(File0());
    EXPECT_EQ(db.RecordCount(), -1);
    EXPECT_FALSE(db.errorText().empty());
}

// A header whose counts are sound on their own but far beyond what the files hold (1,638,350,000
// slots in 32,767 files) is a damaged store: refused before anything is sized from it.
TEST_F(StoreTest, ASlotCountTheFilesDoNotHoldIsRefusedAsDamaged) {
    Add("张三");
    RecordFileHeader h;
    h.slotCount = 1638350000;
    h.fileCount = 32767;
    auto head = h.Encode();
    auto bytes = ReadBytes(File0());
    std::copy(head.begin(), head.end(), bytes.begin());
    WriteBytes(File0(), bytes);
    ASSERT_TRUE(HeaderFault(h).empty());
    EXPECT_EQ(db.RecordCount(), -1);
    EXPECT_NE(db.errorText().find("morvel0.dat 不完整"), std::string::npos) << db.errorText();
    bool visited = false;
    EXPECT_FALSE(db.ScanCases(SearchCriteria{}, [&](const CaseView&) { visited = true; }));
    EXPECT_FALSE(visited);
    CaseStore other;
    EXPECT_FALSE(other.Open(dir));
    EXPECT_TRUE(other.opened());  // open to be cleared or replaced
    EXPECT_TRUE(other.ClearAll()) << other.errorText();
    EXPECT_EQ(db.RecordCount(), 0);
}

// A store file that is a pipe, or a pane file that is one, never blocks an operation: it is refused
// as no regular file. (The child gives up after ten seconds, which fails the test.)
TEST_F(StoreTest, APipeInPlaceOfAStoreFileIsRefusedWithoutBlocking) {
    AddCase("A0");
    const std::string pane = db.PaneFilePath(0, true);
    for (const std::string& fifo : {File0(), pane, dir + "dat/morvel.journal"}) {
        SCOPED_TRACE(fifo);
        const auto saved = ReadBytes(fifo);
        std::filesystem::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            CaseStore mine;
            mine.Open(dir);
            CaseRecord r = SampleRecord("NEW");
            CasePanes panes;
            const bool read = mine.ReadCase(0, r, &panes);
            const bool added = mine.AddCase(r, PanesOf("NEW")) >= 0;
            const std::string source = MakeScratchDir("fifo-source");
            ::mkfifo((source + "morvel0.dat").c_str(), 0644);
            const bool imported = mine.ImportFrom(source + "morvel0.dat");
            EXPECT_FALSE(imported);
            // Only the pipe's own part fails: the case whose pane is a pipe, a journal that is one.
            if (fifo == pane) {
                EXPECT_FALSE(read);
                EXPECT_NE(mine.errorText().find("不是普通文件"), std::string::npos) << mine.errorText();
            }
            EXPECT_EQ(added, fifo == pane);
            std::filesystem::remove_all(source);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        std::filesystem::remove(fifo);
        if (!saved.empty() || fifo != dir + "dat/morvel.journal") WriteBytes(fifo, saved);
    }
}

// The deleted flag is read one way everywhere: a slot whose flag is neither 0 nor 1 is a damaged
// store for listing, showing, rewriting and deleting alike, never live for one and gone for
// another. A slot whose id is not its position shows as the case of its position.
TEST_F(StoreTest, ADamagedDeletedFlagIsDamageEverywhereAndAnIdIsItsSlot) {
    AddCase("A0");
    AddCase("A1");
    AddCase("A2");
    auto bytes = ReadBytes(File0());
    bytes[20 + 2 * 1212] = 0;  // slot 2 says it is record 0
    WriteBytes(File0(), bytes);
    CaseRecord r;
    CasePanes panes;
    ASSERT_TRUE(db.ReadCase(2, r, &panes)) << db.errorText();
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(panes.sixLine, PanesOf("A2").sixLine);

    bytes[20 + 1212 + 4] = 2;
    WriteBytes(File0(), bytes);
    std::vector<std::int32_t> ids;
    EXPECT_FALSE(db.Search(SearchCriteria{}, ids));
    EXPECT_NE(db.errorText().find("第1条记录的删除标记无效"), std::string::npos) << db.errorText();
    EXPECT_FALSE(db.ReadCase(1, r, &panes));
    EXPECT_NE(db.errorText().find("第1条记录的删除标记无效"), std::string::npos) << db.errorText();
    CaseRecord gone;
    EXPECT_FALSE(db.DeleteCase(1, gone));
    EXPECT_NE(db.errorText().find("第1条记录的删除标记无效"), std::string::npos) << db.errorText();
    EXPECT_FALSE(db.RewriteCase(1, r, PanesOf("NEW")));
    EXPECT_EQ(ReadBytes(File0()), bytes);
}

TEST(StoreOpen, RefusesUnknownKindAndUnwritableDirectory) {
    CaseStore db;
    std::string dir = MakeScratchDir("open");
    EXPECT_FALSE(db.Open(dir, 2));
    EXPECT_FALSE(db.errorText().empty());
    EXPECT_EQ(db.RecordCount(), -1);  // not opened
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (geteuid() != 0) {  // root writes anywhere
        EXPECT_FALSE(db.Open(dir));
        EXPECT_FALSE(db.errorText().empty());
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    EXPECT_TRUE(db.Open(dir)) << db.errorText();
    std::filesystem::remove_all(dir);
}

TEST_F(StoreTest, TwoProcessesAddingAtOnceLoseNoRecord) {
    constexpr int kEach = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            CaseStore mine;
            if (!mine.Open(dir)) _exit(2);
            for (int i = 0; i < kEach; ++i) {
                CaseRecord r = SampleRecord(c == 0 ? "甲" : "乙");
                if (mine.AddRecord(r) < 0) _exit(3);
            }
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(db.RecordCount(), 2 * kEach);
    SearchCriteria byA;
    byA.asker = "甲";
    byA.askerMatch = MatchMode::Whole;
    std::vector<std::int32_t> ids;
    ASSERT_TRUE(db.Search(byA, ids));
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kEach));
    ExpectConsistent(db);
}

}  // namespace
}  // namespace chenglan::storetest
