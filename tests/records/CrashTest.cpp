// A process killed in the middle of AddRecord or DeleteRecord leaves a store whose header and
// slots agree once it is opened again.
#include "StoreFixture.h"

namespace chenglan::storetest {
namespace {

class CrashTest : public StoreTest, public ::testing::WithParamInterface<store::StoreStep> {};

TEST_P(CrashTest, KilledAppendIsCompleted) {
    Add("张三");
    RunAndKill(dir, GetParam(), [](CaseStore& db) {
        CaseRecord r = SampleRecord("李四");
        db.AddRecord(r);
    });
    CaseStore again;
    ASSERT_TRUE(again.Open(dir)) << again.errorText();
    EXPECT_EQ(again.RecordCount(), 2);
    CaseRecord r;
    ASSERT_TRUE(again.ReadRecord(1, r)) << again.errorText();
    EXPECT_EQ(FieldText(r.asker), "李四");
    ExpectConsistent(again);
    EXPECT_EQ(Add("王五"), 2);
}

TEST_P(CrashTest, KilledDeleteIsCompleted) {
    Add("张三");
    Add("李四");
    RunAndKill(dir, GetParam(), [](CaseStore& db) { db.DeleteRecord(0); });
    CaseStore again;
    ASSERT_TRUE(again.Open(dir)) << again.errorText();
    CaseRecord r;
    EXPECT_FALSE(again.ReadRecord(0, r));
    EXPECT_EQ(again.header().freeCount, 1);
    ExpectConsistent(again);
}

TEST_P(CrashTest, KilledReuseIsCompleted) {
    for (int i = 0; i < 31; ++i) Add("某人");
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(db.DeleteRecord(i));
    RunAndKill(dir, GetParam(), [](CaseStore& db) {
        CaseRecord r = SampleRecord("重用");
        db.AddRecord(r);
    });
    CaseStore again;
    ASSERT_TRUE(again.Open(dir)) << again.errorText();
    CaseRecord r;
    ASSERT_TRUE(again.ReadRecord(0, r));
    EXPECT_EQ(FieldText(r.asker), "重用");
    EXPECT_EQ(again.header().freeCount, 29);
    ExpectConsistent(again);
}

INSTANTIATE_TEST_SUITE_P(Steps, CrashTest,
                         ::testing::Values(store::StoreStep::JournalWritten, store::StoreStep::SlotWritten,
                                           store::StoreStep::HeaderWritten));

TEST_F(StoreTest, IncompleteOrStaleJournalChangesNothing) {
    Add("张三");
    auto before = ReadBytes(File0());
    // A journal cut short while it was written.
    WriteBytes(dir + "dat/morvel.journal", {'C', 'L', 'J', '1', 1, 0xFF, 0x04, 0, 0});
    ASSERT_EQ(db.RecordCount(), 1) << db.errorText();
    EXPECT_EQ(ReadBytes(File0()), before);
    EXPECT_EQ(std::filesystem::file_size(dir + "dat/morvel.journal"), 0u);
}

}  // namespace
}  // namespace chenglan::storetest
