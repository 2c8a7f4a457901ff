// A process killed at any step of adding, rewriting or deleting a case, or of importing a store,
// leaves a store that, once the next operation has run, is whole and shows the cases either as they
// were or as they were meant to become — each record with its own pane files or none.
#include "StoreChanges.h"

namespace chenglan::storetest {
namespace {

namespace fs = std::filesystem;

class CaseCrashTest : public StoreTest, public ::testing::WithParamInterface<StoreChange> {
protected:
    // A copy of the store at `from` in a fresh directory.
    std::string CopyOf(const std::string& from) {
        std::string to = MakeScratchDir("copy");
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        copies.push_back(to);
        return to;
    }
    void TearDown() override {
        for (const auto& copy : copies) fs::remove_all(copy);
        StoreTest::TearDown();
    }
    std::vector<std::string> copies;
};

TEST_P(CaseCrashTest, KilledAtAnyStepTheCaseIsAsItWasOrAsItBecomes) {
    const StoreChange& change = GetParam();
    change.setUp(db);
    if (HasFatalFailure()) return;
    StoreState before = ReadState(db);
    std::string done = CopyOf(dir);
    CaseStore finished;
    ASSERT_TRUE(finished.Open(done));
    ASSERT_TRUE(change.run(finished)) << finished.errorText();
    StoreState after = ReadState(finished);
    ASSERT_FALSE(after == before);

    int killed = 0;
    for (store::StoreStep step : kAllSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        std::string copy = CopyOf(dir);
        if (!RunAndKill(copy, step, change.run)) continue;
        ++killed;
        // A reader that may not write reads the store as the next writer will leave it, and
        // writes nothing.
        const std::string untouched = CopyOf(copy);
        CaseStore reader;
        ASSERT_TRUE(reader.OpenToRead(copy)) << reader.errorText();
        const StoreState read = ReadState(reader);
        EXPECT_TRUE(SameFiles(copy, untouched));
        CaseStore again;
        ASSERT_TRUE(again.Open(copy)) << again.errorText();
        StoreState state = ReadState(again);
        EXPECT_TRUE(state == before || state == after);
        EXPECT_TRUE(read == state);
        ExpectWhole(again);
        ExpectMissingPanesRewritable(again);
    }
    EXPECT_GE(killed, 4);  // at least the journal, and the pane files or the record files
}

INSTANTIATE_TEST_SUITE_P(Changes, CaseCrashTest, ::testing::ValuesIn(kStoreChanges), ChangeTestName);

// A delete killed part-way followed by an add killed part-way into the freed slot: the record in
// that slot never shows the deleted case's reading.
TEST_F(StoreTest, KilledDeleteThenKilledReuseNeverShowsAnotherCasesReading) {
    for (int i = 0; i <= 30; ++i) AddCase("A" + std::to_string(i));
    for (int i = 1; i < 30; ++i) ASSERT_TRUE(db.DeleteRecord(i));  // the delete of 0 is the thirtieth
    std::string start = MakeScratchDir("start");
    fs::copy(dir, start, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (store::StoreStep step : kAllSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        fs::remove_all(dir);
        fs::copy(start, dir, fs::copy_options::recursive);
        RunAndKill(dir, step, [](CaseStore& mine) {
            CaseRecord gone;
            mine.DeleteCase(0, gone);
        });
        RunAndKill(dir, step, [](CaseStore& mine) {
            CaseRecord r = SampleRecord("NEW");
            mine.AddCase(r, PanesOf("NEW"));
        });
        CaseStore again;
        ASSERT_TRUE(again.Open(dir)) << again.errorText();
        ExpectWhole(again);
        ExpectMissingPanesRewritable(again);
    }
    fs::remove_all(start);
}

TEST_F(StoreTest, IncompleteOrStaleJournalChangesNothing) {
    Add("张三");
    auto before = ReadBytes(File0());
    // A journal cut short while it was written.
    WriteBytes(dir + "dat/morvel.journal", {'C', 'L', 'J', '1', 3, 0xFF, 0x04, 0, 0});
    ASSERT_EQ(db.RecordCount(), 1) << db.errorText();
    EXPECT_EQ(ReadBytes(File0()), before);
    EXPECT_EQ(std::filesystem::file_size(dir + "dat/morvel.journal"), 0u);
}

}  // namespace
}  // namespace chenglan::storetest
