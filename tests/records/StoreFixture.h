// A scratch program directory with an opened store, and small file helpers for the store tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "records/CaseStore.h"
#include "records/Journal.h"

namespace chenglan::storetest {

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string MakeScratchDir(const std::string& tag) {
    std::string dir = std::filesystem::temp_directory_path() / ("chenglan-records-" + tag + "-XXXXXX");
    if (!mkdtemp(dir.data())) throw std::runtime_error("mkdtemp failed");
    return dir + "/";
}

// A case as the main window saves it (coin method, place not given).
inline CaseRecord SampleRecord(const std::string& asker, const std::string& category = "财运",
                               const std::string& matter = "求财", std::int16_t year = 2008) {
    CaseRecord r;
    SetField(r.asker, asker);
    SetField(r.category, category);
    SetField(r.matter, matter);
    SetField(r.note, "备注:");
    SetField(r.mainLines, "222131");
    SetField(r.changedLines, "222121");
    SetField(r.methodName, "铜钱摇卦");
    r.castTime = {year, 10, 17, 9, 30};
    r.useGodRelation = 2;
    return r;
}

inline store::StoreStep g_killAtStep{};

// Runs `operation` on a store of `dir` in a child process that dies (as if killed) right after
// the store reports step `step` done (see records/Journal.h).
template <typename Operation>
void RunAndKill(const std::string& dir, store::StoreStep step, Operation operation) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_killAtStep = step;
        store::SetStepHookForTesting([](store::StoreStep done) {
            if (done == g_killAtStep) _exit(0);
        });
        CaseStore db;
        if (!db.Open(dir)) _exit(2);
        operation(db);
        _exit(3);  // the kill did not happen
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << static_cast<int>(step);
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeScratchDir("store");
        ASSERT_TRUE(db.Open(dir)) << db.errorText();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string File0() const { return dir + "dat/morvel0.dat"; }
    std::int32_t Add(const std::string& asker, const std::string& category = "财运",
                     const std::string& matter = "求财", std::int16_t year = 2008) {
        CaseRecord r = SampleRecord(asker, category, matter, year);
        std::int32_t id = db.AddRecord(r);
        EXPECT_GE(id, 0) << db.errorText();
        return id;
    }
    RecordFileHeader Header() {
        EXPECT_GE(db.RecordCount(), 0) << db.errorText();
        return db.header();
    }
    // Header and slots agree: freeCount is the number of deleted slots below slotCount.
    void ExpectConsistent(CaseStore& store) {
        ASSERT_GE(store.RecordCount(), 0) << store.errorText();
        RecordFileHeader h = store.header();
        std::int32_t deleted = 0;
        CaseRecord r;
        for (std::int32_t id = 0; id < h.slotCount; ++id) {
            bool live = store.ReadRecord(id, r);
            ASSERT_TRUE(store.errorText().empty()) << store.errorText();
            EXPECT_EQ(r.id, id);
            if (!live) ++deleted;
        }
        EXPECT_EQ(h.freeCount, deleted);
        EXPECT_EQ(h.fileCount, FileCountFor(h.slotCount));
    }

    std::string dir;
    CaseStore db;
};

}  // namespace chenglan::storetest
