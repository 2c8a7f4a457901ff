// A change that fails leaves no trace, reading needs neither free disk space nor write access, a
// store that reading refuses is never written, and one change holds the store for all its steps.
#include <sys/stat.h>

#include <functional>
#include <map>

#include "StoreChanges.h"

namespace chenglan::storetest {
namespace {

namespace fs = std::filesystem;

// A disk with room for `writes` more writes that grow a file, however the test ends.
struct FullDisk {
    explicit FullDisk(int writes) { store::SetRoomForTesting(writes); }
    ~FullDisk() { store::SetRoomForTesting(-1); }
};

// The files whose writes a change needs room for, in the order it writes them (below the program
// directory): the disk fills up at each of them in turn.
const std::map<std::string, std::vector<std::string>> kWritesNeedingRoom = {
    {"append", {"dat/morvel.journal", "morvel_f/2.rtf.part", "morvel_f/2m.rtf.part", "dat/morvel0.dat"}},
    {"reuse a deleted slot", {"dat/morvel.journal", "morvel_f/0.rtf.part", "morvel_f/0m.rtf.part"}},
    {"delete", {"dat/morvel.journal"}},
    {"rewrite", {"dat/morvel.journal", "morvel_f/1.rtf.part", "morvel_f/1m.rtf.part"}},
    {"import",
     {"dat/morvel.journal", "dat/morvel.import/morvel0.dat.part", "dat/morvel.import/morvel_f/0.rtf.part",
      "dat/morvel.import/morvel_f/0m.rtf.part", "dat/morvel.import/morvel_f/2.rtf.part",
      "dat/morvel.import/morvel_f/2m.rtf.part"}},
    {"clear", {"dat/morvel.journal", "dat/morvel.import/morvel0.dat"}},
};

class FullDiskTest : public StoreTest, public ::testing::WithParamInterface<StoreChange> {};

// The disk fills up at every write of the change in turn: each failure says so, leaves no trace
// and can be read while the disk is still full; with room for all writes the change succeeds.
TEST_P(FullDiskTest, AChangeThatRunsOutOfRoomAnywhereLeavesNoTrace) {
    const StoreChange& change = GetParam();
    change.setUp(db);
    if (HasFatalFailure()) return;
    const StoreState before = ReadState(db);
    std::vector<std::string> failedAt;
    bool done = false;
    for (int room = 0; !done && room < 20; ++room) {
        {
            FullDisk full(room);
            done = change.run(db);
            if (done) break;
            const std::string& error = db.errorText();
            EXPECT_NE(error.find("磁盘空间不足"), std::string::npos) << error;
            const std::size_t at = error.find(dir);
            failedAt.push_back(
                at == std::string::npos ? error : error.substr(at + dir.size(), error.find("：") - at - dir.size()));
            EXPECT_EQ(ReadState(db), before);  // read while the disk is still full
        }
        CaseStore again;
        ASSERT_TRUE(again.Open(dir)) << again.errorText();
        EXPECT_EQ(ReadState(again), before);
        ExpectWhole(again);
    }
    EXPECT_TRUE(done) << db.errorText();
    EXPECT_FALSE(ReadState(db) == before);
    EXPECT_EQ(failedAt, kWritesNeedingRoom.at(change.name));
}

INSTANTIATE_TEST_SUITE_P(Changes, FullDiskTest, ::testing::ValuesIn(kStoreChanges), ChangeTestName);

store::StoreStep g_obstacleStep;
std::string g_obstacle;

// An import or a clear that fails half-way — a file of the old store that cannot be set aside, or
// one of the new store that cannot be moved in (a folder stands in its way) — puts the old store
// back with its pane files and says that it did: never a mixture, never finished by the next
// command.
TEST_F(StoreTest, AnImportOrClearThatFailsHalfWayPutsTheOldStoreBack) {
    using store::StoreStep;
    struct Case {
        const char* change;
        StoreStep step;
        const char* obstacle;  // below the program directory
    };
    const Case cases[] = {
        {"import", StoreStep::FirstOldFileSetAside, "dat/morvel.import/old/morvel_f/1m.rtf"},
        {"import", StoreStep::FirstNewFileMovedIn, "morvel_f/2m.rtf"},
        {"clear", StoreStep::FirstOldFileSetAside, "dat/morvel.import/old/morvel_f/1m.rtf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + " " + c.obstacle);
        fs::remove_all(dir);
        fs::create_directories(dir);
        CaseStore store;
        ASSERT_TRUE(store.Open(dir)) << store.errorText();
        const StoreChange& change =
            *std::find_if(std::begin(kStoreChanges), std::end(kStoreChanges),
                          [&](const StoreChange& s) { return s.name == std::string(c.change); });
        change.setUp(store);
        const StoreState before = ReadState(store);
        g_obstacleStep = c.step;
        g_obstacle = dir + c.obstacle;
        store::SetStepHookForTesting([](StoreStep done) {
            if (done == g_obstacleStep) fs::create_directories(g_obstacle);
        });
        const bool done = change.run(store);
        store::SetStepHookForTesting(nullptr);
        EXPECT_FALSE(done);
        EXPECT_NE(store.errorText().find("现有的历史记录没有改变"), std::string::npos) << store.errorText();
        fs::remove_all(g_obstacle);
        CaseStore next;
        ASSERT_TRUE(next.Open(dir)) << next.errorText();
        EXPECT_EQ(ReadState(next), before);
        ExpectWhole(next);
    }
}

// The pane folder is a file: no pane file can be placed, and the failed add must not leave the
// store stuck on undoing files that cannot exist.
TEST_F(StoreTest, AnAddWhosePaneFolderIsAFileLeavesTheStoreUsable) {
    AddCase("A0");
    fs::remove_all(dir + "morvel_f");
    WriteBytes(dir + "morvel_f", {'x'});
    const StoreState before = ReadState(db);
    CaseRecord r = SampleRecord("NEW");
    EXPECT_EQ(db.AddCase(r, PanesOf("NEW")), -1);
    EXPECT_FALSE(db.errorText().empty());
    CaseStore again;
    ASSERT_TRUE(again.Open(dir)) << again.errorText();
    EXPECT_EQ(again.RecordCount(), 1) << again.errorText();
    EXPECT_EQ(ReadState(again), before);
}

TEST_F(StoreTest, AKilledChangeIsUndoneByAReaderOnAFullDisk) {
    AddCase("A0");
    const StoreState before = ReadState(db);
    for (store::StoreStep step : {store::StoreStep::NewPanesPlaced, store::StoreStep::SlotWritten}) {
        ASSERT_TRUE(RunAndKill(dir, step, [](CaseStore& mine) {
            CaseRecord r = SampleRecord("NEW");
            mine.AddCase(r, PanesOf("NEW"));
        }));
        FullDisk full(0);
        EXPECT_EQ(ReadState(db), before);
        ExpectWhole(db);
    }
}

// Runs `check` in a child process, as the unprivileged user when the test runs as root; the
// child's failures fail the test.
void InChild(const std::function<void()>& check) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        check();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Runs `check` in a child process that may read the store at `dir` but not write to it: the
// unprivileged user when the test runs as root, else the owner of a store made read-only.
void AsReader(const std::string& dir, const std::function<void()>& check) {
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const bool root = geteuid() == 0;
    std::vector<std::string> writable;
    if (!root) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) writable.push_back(e.path());
        for (const auto& path : writable) fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    }
    InChild(check);
    if (!root) {
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
        for (const auto& path : writable) fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST_F(StoreTest, AReadOnlyStoreIsReadAndNotChanged) {
    AddCase("A0");
    AddCase("A1");
    const StoreState before = ReadState(db);
    std::string exportDir = MakeScratchDir("export");
    fs::permissions(exportDir, fs::perms::all);
    for (bool lockFile : {true, false}) {
        if (!lockFile) fs::remove(dir + "dat/morvel.lock");  // a folder no one could write: no lock file
        AsReader(dir, [&] {
            CaseStore reader;
            ASSERT_TRUE(reader.Open(dir)) << reader.errorText();
            EXPECT_TRUE(reader.readOnly());
            EXPECT_EQ(ReadState(reader), before);
            EXPECT_TRUE(reader.ExportTo(exportDir + "copy")) << reader.errorText();
            CaseRecord r = SampleRecord("NEW"), gone;
            EXPECT_EQ(reader.AddCase(r, PanesOf("NEW")), -1);
            EXPECT_NE(reader.errorText().find("只能读取"), std::string::npos) << reader.errorText();
            EXPECT_FALSE(reader.DeleteCase(0, gone));
            EXPECT_FALSE(reader.errorText().empty());
        });
    }
    EXPECT_EQ(ReadState(db), before);
    EXPECT_EQ(ReadBytes(exportDir + "copy/morvel0.dat"), ReadBytes(File0()));

    // A change killed half-way can be undone only with write access: the reader reads the store
    // as it was before it, and says so.
    ASSERT_TRUE(RunAndKill(dir, store::StoreStep::SlotWritten, [](CaseStore& mine) {
        CaseRecord r = SampleRecord("NEW");
        mine.AddCase(r, PanesOf("NEW"));
    }));
    AsReader(dir, [&] {
        CaseStore reader;
        ASSERT_TRUE(reader.Open(dir)) << reader.errorText();
        EXPECT_TRUE(reader.readOnly());
        EXPECT_NE(reader.notice().find("未完成的修改"), std::string::npos) << reader.notice();
        EXPECT_EQ(ReadState(reader), before);
        EXPECT_TRUE(reader.ExportTo(exportDir + "before")) << reader.errorText();
    });
    EXPECT_EQ(ReadBytes(exportDir + "before/morvel0.dat"), ReadBytes(exportDir + "copy/morvel0.dat"));
    EXPECT_EQ(ReadState(db), before);
    fs::remove_all(exportDir);
}

// Runs `check` in a child process as the owner of the store at `dir` (the unprivileged user when
// the test runs as root, who then owns the store for the while), with `file` made read-only: the
// folder can be written, that file not, as after copying a store from read-only media.
void AsOwnerWithReadOnlyFile(const std::string& dir, const std::string& file, const std::function<void()>& check) {
    const bool root = geteuid() == 0;
    auto own = [&](uid_t user) {
        if (!root) return;
        EXPECT_EQ(::chown(dir.c_str(), user, user), 0);
        for (const auto& e : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(::lchown(e.path().c_str(), user, user), 0);
    };
    own(65534);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    InChild(check);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    own(0);
}

// A change that cannot write the record file fails before it writes its journal, so the failure
// is not made permanent by a journal whose undo needs the same access; the store opened while the
// file was writable refuses the change with the reason, reads go on, and the change works again
// once the file can be written.
TEST_F(StoreTest, AnUnwritableRecordFileFailsAChangeWithoutLeavingAJournal) {
    AddCase("A0");
    AddCase("A1");
    const StoreState before = ReadState(db);
    AsOwnerWithReadOnlyFile(dir, File0(), [&] {
        CaseStore opened;
        fs::permissions(File0(), fs::perms::owner_write, fs::perm_options::add);
        ASSERT_TRUE(opened.Open(dir)) << opened.errorText();
        EXPECT_FALSE(opened.readOnly());
        fs::permissions(File0(), fs::perms::owner_write, fs::perm_options::remove);
        CaseRecord r = SampleRecord("NEW"), gone;
        EXPECT_EQ(opened.AddCase(r, PanesOf("NEW")), -1);
        EXPECT_NE(opened.errorText().find("没有权限"), std::string::npos) << opened.errorText();
        EXPECT_FALSE(opened.DeleteCase(0, gone));
        EXPECT_FALSE(opened.RewriteCase(1, r, PanesOf("NEW")));
        const std::string journal = dir + "dat/morvel.journal";
        EXPECT_TRUE(!fs::exists(journal) || fs::file_size(journal) == 0);
        EXPECT_EQ(ReadState(opened), before);
        // Opened now, the store says at once that it is read-only.
        CaseStore later;
        ASSERT_TRUE(later.Open(dir)) << later.errorText();
        EXPECT_TRUE(later.readOnly());
        EXPECT_NE(later.notice().find("只能读取"), std::string::npos) << later.notice();
        EXPECT_EQ(ReadState(later), before);
        EXPECT_EQ(later.AddCase(r, PanesOf("NEW")), -1);
        EXPECT_NE(later.errorText().find("只能读取"), std::string::npos) << later.errorText();
    });
    ExpectWhole(db);
    EXPECT_EQ(ReadState(db), before);
    EXPECT_EQ(AddCase("A2"), 2);
}

// A change left unfinished by a killed process whose undo the files refuse: reads go on, showing
// the store as it was before the change, and changes are refused; with write access back, the
// next operation undoes it.
TEST_F(StoreTest, AnUnfinishedChangeThatCannotBeUndoneIsReadAround) {
    AddCase("A0");
    AddCase("A1");
    const StoreState before = ReadState(db);
    for (store::StoreStep step : {store::StoreStep::OldPanesSetAside, store::StoreStep::SlotWritten}) {
        SCOPED_TRACE(static_cast<int>(step));
        ASSERT_TRUE(RunAndKill(dir, step, [](CaseStore& mine) {
            CaseRecord r = SampleRecord("NEW");
            mine.RewriteCase(1, r, PanesOf("NEW"));
        }));
        AsOwnerWithReadOnlyFile(dir, File0(), [&] {
            CaseStore reader;
            ASSERT_TRUE(reader.Open(dir)) << reader.errorText();
            EXPECT_TRUE(reader.readOnly());
            EXPECT_NE(reader.notice().find("未完成的修改"), std::string::npos) << reader.notice();
            EXPECT_EQ(ReadState(reader), before);
            CaseRecord r = SampleRecord("NEW");
            EXPECT_EQ(reader.AddCase(r, PanesOf("NEW")), -1);
            EXPECT_FALSE(reader.errorText().empty());
        });
        EXPECT_EQ(ReadState(db), before);
        ExpectWhole(db);
    }
}

TEST_F(StoreTest, AStoreThatReadingRefusesIsNeverWritten) {
    // A header that counts five slots in a file that holds none of them.
    RecordFileHeader h;
    h.slotCount = 5;
    auto head = h.Encode();
    WriteBytes(File0(), std::vector<std::uint8_t>(head.begin(), head.end()));
    EXPECT_FALSE(db.ScanCases(SearchCriteria{}, [](const CaseView&) {}));
    EXPECT_NE(db.errorText().find("不完整"), std::string::npos);
    CaseRecord r = SampleRecord("NEW");
    EXPECT_EQ(db.AddCase(r, PanesOf("NEW")), -1);
    EXPECT_NE(db.errorText().find("不完整"), std::string::npos);
    EXPECT_FALSE(db.DeleteRecord(0));
    EXPECT_FALSE(db.WriteRecord(0, r));
    EXPECT_EQ(ReadBytes(File0()), std::vector<std::uint8_t>(head.begin(), head.end()));
    EXPECT_TRUE(FileNames(db.PaneDir()).empty());
}

CaseStore* g_other = nullptr;
int g_tried = 0, g_waited = 0;

TEST_F(StoreTest, ADeleteHoldsTheStoreUntilItsCaseIsGone) {
    AddCase("A0");
    AddCase("A1");
    // At every step of the delete another handle tries to add a case (which would take the freed
    // slot once enough are deleted); it has to wait instead of slipping in between.
    CaseStore other;
    ASSERT_TRUE(other.Open(dir));
    other.setLockTimeout(30);
    g_other = &other;
    store::SetStepHookForTesting([](store::StoreStep) {
        ++g_tried;
        CaseRecord r = SampleRecord("B");
        if (g_other->AddCase(r, PanesOf("B")) < 0 && g_other->errorText().find("另一个程序") != std::string::npos)
            ++g_waited;
    });
    CaseRecord gone;
    const bool deleted = db.DeleteCase(1, gone);
    store::SetStepHookForTesting(nullptr);
    ASSERT_TRUE(deleted) << db.errorText();
    EXPECT_EQ(FieldText(gone.asker), "A1");
    EXPECT_GE(g_tried, 4);
    EXPECT_EQ(g_waited, g_tried);
    EXPECT_EQ(ReadState(db).live.size(), 1u);
    ExpectWhole(db);
}

}  // namespace
}  // namespace chenglan::storetest
