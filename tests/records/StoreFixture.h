// A scratch program directory with an opened store, and small file helpers for the store tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "records/CaseStore.h"
#include "records/StoreFaults.h"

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
// the store reports step `step` done (see records/StoreFaults.h). True when it died there, false
// when the operation never reached the step and ran to its end.
template <typename Operation>
bool RunAndKill(const std::string& dir, store::StoreStep step, Operation operation) {
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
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
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3))
        << "step " << static_cast<int>(step);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every step an operation may be killed after.
inline constexpr store::StoreStep kAllSteps[] = {
    store::StoreStep::JournalWritten,
    store::StoreStep::PanesStaged,
    store::StoreStep::OldPanesSetAside,
    store::StoreStep::NewPanesPlaced,
    store::StoreStep::SlotWritten,
    store::StoreStep::HeaderWritten,
    store::StoreStep::Committed,
    store::StoreStep::OldPanesRemoved,
    store::StoreStep::ReplacementJournalWritten,
    store::StoreStep::ReplacementStaged,
    store::StoreStep::FirstOldFileSetAside,
    store::StoreStep::OldStoreSetAside,
    store::StoreStep::FirstNewFileMovedIn,
    store::StoreStep::NewStoreMovedIn,
    store::StoreStep::ReplacementCommitted,
};

// The pane files a test case carries: each names its asker, so a reading that is not the
// record's own shows.
inline CasePanes PanesOf(const std::string& asker) {
    return {"{\\rtf1 six " + asker + "}", "{\\rtf1 plum " + asker + "}"};
}

// What a reader of the store sees: the header and every live case with its pane files.
struct StoreState {
    RecordFileHeader::Bytes header{};
    std::map<std::int32_t, std::pair<std::string, CasePanes>> live;

    bool operator==(const StoreState& other) const {
        if (header != other.header || live.size() != other.live.size()) return false;
        for (const auto& [id, c] : live) {
            auto it = other.live.find(id);
            if (it == other.live.end() || it->second.first != c.first ||
                it->second.second.sixLine != c.second.sixLine || it->second.second.plum != c.second.plum)
                return false;
        }
        return true;
    }
};

inline StoreState ReadState(CaseStore& store) {
    StoreState state;
    std::vector<std::int32_t> ids;
    EXPECT_TRUE(store.Search(SearchCriteria{}, ids)) << store.errorText();
    state.header = store.header().Encode();
    for (std::int32_t id : ids) {
        CaseRecord r;
        CasePanes panes;
        EXPECT_TRUE(store.ReadCase(id, r, &panes)) << store.errorText();
        state.live[id] = {std::string(FieldText(r.asker)), panes};
    }
    return state;
}

// Names of the files in `dir` (none when it is missing).
inline std::vector<std::string> FileNames(const std::string& dir) {
    std::vector<std::string> names;
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Whether two folders hold the same files with the same bytes.
inline bool SameFiles(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::map<std::string, std::vector<std::uint8_t>> files[2];
    const std::string roots[2] = {a, b};
    for (int i = 0; i < 2; ++i)
        for (const auto& e : fs::recursive_directory_iterator(roots[i]))
            files[i][fs::relative(e.path(), roots[i])] =
                e.is_regular_file() ? ReadBytes(e.path()) : std::vector<std::uint8_t>{};
    return files[0] == files[1];
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeScratchDir("store");
        ASSERT_TRUE(db.Open(dir)) << db.errorText();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string File0() const { return dir + "dat/morvel0.dat"; }
    std::int32_t Add(const std::string& asker, const std::string& category = "财运", const std::string& matter = "求财",
                     std::int16_t year = 2008) {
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
    // Consistent, every live case shows its own reading or none, and nothing is left over from an
    // operation: no journal entry, no staged or set-aside pane file, no import copy.
    void ExpectWhole(CaseStore& store) {
        ExpectConsistent(store);
        const StoreState state = ReadState(store);
        for (const auto& [id, c] : state.live) {
            const CasePanes own = PanesOf(c.first);
            EXPECT_EQ(c.second.sixLine.value_or(*own.sixLine), *own.sixLine) << "case " << id;
            EXPECT_EQ(c.second.plum.value_or(*own.plum), *own.plum) << "case " << id;
        }
        // Every pane file belongs to a live case.
        for (const auto& name : FileNames(store.PaneDir())) {
            EXPECT_TRUE(name.ends_with(".rtf")) << name;
            EXPECT_TRUE(state.live.count(std::atoi(name.c_str())) == 1) << name;
        }
        EXPECT_FALSE(std::filesystem::exists(store.programDir() + "dat/morvel.import"));
        const std::string journal = store.programDir() + "dat/morvel.journal";
        EXPECT_TRUE(!std::filesystem::exists(journal) || std::filesystem::file_size(journal) == 0);
    }
    // A live case whose pane files are missing (as after an import without them) gets them back
    // when it is rewritten, as opening it in the window does, and then shows its own reading.
    void ExpectMissingPanesRewritable(CaseStore& store) {
        for (const auto& [id, c] : ReadState(store).live) {
            if (c.second.sixLine && c.second.plum) continue;
            CaseRecord r;
            ASSERT_TRUE(store.ReadRecord(id, r)) << store.errorText();
            ASSERT_TRUE(store.RewriteCase(id, r, PanesOf(c.first))) << store.errorText();
            CasePanes panes;
            ASSERT_TRUE(store.ReadCase(id, r, &panes)) << store.errorText();
            EXPECT_EQ(panes.sixLine, PanesOf(c.first).sixLine) << "case " << id;
            EXPECT_EQ(panes.plum, PanesOf(c.first).plum) << "case " << id;
        }
    }
    std::int32_t AddCase(const std::string& asker) {
        CaseRecord r = SampleRecord(asker);
        std::int32_t id = db.AddCase(r, PanesOf(asker));
        EXPECT_GE(id, 0) << db.errorText();
        return id;
    }

    std::string dir;
    CaseStore db;
};

}  // namespace chenglan::storetest
