// The changes of a case store that the fault tests put through kills and a full disk: each starts
// from a store of its own making and, when it succeeds, leaves the store different.
#pragma once

#include <ostream>
#include <string>

#include "StoreFixture.h"

namespace chenglan::storetest {

struct StoreChange {
    const char* name;
    void (*setUp)(CaseStore&);  // builds the store the change starts from
    bool (*run)(CaseStore&);    // the change; true when it reports success
};

inline void PrintTo(const StoreChange& c, std::ostream* os) { *os << c.name; }

inline bool AddOf(CaseStore& db, const std::string& asker) {
    CaseRecord r = SampleRecord(asker);
    return db.AddCase(r, PanesOf(asker)) >= 0;
}

inline void TwoCases(CaseStore& db) {
    ASSERT_TRUE(AddOf(db, "A0")) << db.errorText();
    ASSERT_TRUE(AddOf(db, "A1")) << db.errorText();
}

// 31 cases, the first 30 deleted: the next add reuses slot 0, whose pane files are gone.
inline void ThirtyDeleted(CaseStore& db) {
    for (int i = 0; i <= 30; ++i) ASSERT_TRUE(AddOf(db, "A" + std::to_string(i))) << db.errorText();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(db.DeleteRecord(i)) << db.errorText();
}

// Where the import source of a store lies: an exported store inside the program directory, so
// that copying the directory copies the source with it.
inline std::string ImportSource(const CaseStore& db) { return db.programDir() + "source/morvel0.dat"; }

// Two cases and an exported store of three: S0 and S2 with pane files, S1 without any.
inline void TwoCasesAndASource(CaseStore& db) {
    TwoCases(db);
    CaseStore origin;
    std::filesystem::create_directory(db.programDir() + "origin");
    ASSERT_TRUE(origin.Open(db.programDir() + "origin")) << origin.errorText();
    ASSERT_TRUE(AddOf(origin, "S0"));
    CaseRecord bare = SampleRecord("S1");
    ASSERT_GE(origin.AddRecord(bare), 0);
    ASSERT_TRUE(AddOf(origin, "S2"));
    ASSERT_TRUE(origin.ExportTo(db.programDir() + "source")) << origin.errorText();
}

inline const StoreChange kStoreChanges[] = {
    {"append", TwoCases, [](CaseStore& db) { return AddOf(db, "NEW"); }},
    {"reuse a deleted slot", ThirtyDeleted, [](CaseStore& db) { return AddOf(db, "NEW"); }},
    {"delete", TwoCases,
     [](CaseStore& db) {
         CaseRecord gone;
         return db.DeleteCase(1, gone);
     }},
    {"rewrite", TwoCases,
     [](CaseStore& db) {
         CaseRecord r = SampleRecord("NEW");
         return db.RewriteCase(1, r, PanesOf("NEW"));
     }},
    {"import", TwoCasesAndASource, [](CaseStore& db) { return db.ImportFrom(ImportSource(db)); }},
    {"clear", TwoCases, [](CaseStore& db) { return db.ClearAll(); }},
};

// A test name of a change ("reuse_a_deleted_slot").
inline std::string ChangeTestName(const ::testing::TestParamInfo<StoreChange>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

}  // namespace chenglan::storetest
