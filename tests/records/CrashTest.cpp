// A process killed at any step of adding, rewriting or deleting a case leaves a store that, once
// the next operation has run, is whole and shows the case either as it was or as it was meant to
// become — its record and its pane files together.
#include <functional>

#include "StoreFixture.h"

namespace chenglan::storetest {
namespace {

namespace fs = std::filesystem;

struct Scenario {
    const char* name;
    std::function<void(CaseStore&)> setUp;    // builds the store the operation starts from
    std::function<void(CaseStore&)> operation;
};

void AddOf(CaseStore& db, const std::string& asker) {
    CaseRecord r = SampleRecord(asker);
    ASSERT_GE(db.AddCase(r, PanesOf(asker)), 0) << db.errorText();
}

// 31 cases, the first 30 deleted: the next add reuses slot 0.
void ThirtyDeleted(CaseStore& db) {
    for (int i = 0; i <= 30; ++i) AddOf(db, "A" + std::to_string(i));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(db.DeleteRecord(i)) << db.errorText();
}

void TwoCases(CaseStore& db) {
    AddOf(db, "A0");
    AddOf(db, "A1");
}

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario kScenarios[] = {
    {"append", TwoCases, [](CaseStore& db) { AddOf(db, "NEW"); }},
    {"reuse a deleted slot", ThirtyDeleted, [](CaseStore& db) { AddOf(db, "NEW"); }},
    {"delete", TwoCases,
     [](CaseStore& db) {
         CaseRecord gone;
         db.DeleteCase(1, gone);
     }},
    {"rewrite", TwoCases,
     [](CaseStore& db) {
         CaseRecord r = SampleRecord("NEW");
         db.RewriteCase(1, r, PanesOf("NEW"));
     }},
};

class CaseCrashTest : public StoreTest, public ::testing::WithParamInterface<Scenario> {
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
    const Scenario& s = GetParam();
    s.setUp(db);
    StoreState before = ReadState(db);
    std::string done = CopyOf(dir);
    CaseStore finished;
    ASSERT_TRUE(finished.Open(done));
    s.operation(finished);
    StoreState after = ReadState(finished);
    ASSERT_FALSE(after == before);

    int killed = 0;
    for (store::StoreStep step : kAllSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        std::string copy = CopyOf(dir);
        if (!RunAndKill(copy, step, s.operation)) continue;
        ++killed;
        CaseStore again;
        ASSERT_TRUE(again.Open(copy)) << again.errorText();
        StoreState state = ReadState(again);
        EXPECT_TRUE(state == before || state == after);
        ExpectWhole(again);
    }
    EXPECT_GE(killed, 4);  // journal, slot, and at least two steps of the pane files
}

INSTANTIATE_TEST_SUITE_P(Operations, CaseCrashTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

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
