// The record store: adding, reading, the window's first list of 300 slots, and listing and
// searching 100,000 records compared with a plain sequential read of the same record files (what
// `cat` does). After the runs the listing and searching times are printed as multiples of the
// plain read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/RatioReporter.h"
#include "bench/common/RecordFiles.h"
#include "records/CaseListText.h"
#include "records/CaseStore.h"
#include "text/GbkDecoder.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

CaseRecord Sample(int i) {
    static const char* askers[] = {"张三", "李四", "王五", "赵六", "小张", "陈七"};
    CaseRecord r;
    SetField(r.asker, askers[i % 6]);
    SetField(r.category, i % 3 ? "财运" : "婚姻");
    SetField(r.matter, "问近期财运如何");
    SetField(r.note, "备注:");
    SetField(r.mainLines, "222131");
    SetField(r.changedLines, "222121");
    SetField(r.methodName, "铜钱摇卦");
    r.castTime = {static_cast<std::int16_t>(1990 + i % 40), 5, 6, 7, 8};
    return r;
}

// A store of `count` records written straight into its files (as a store of that size would be).
std::string BuildStore(std::int32_t count) {
    std::string dir = ScratchDir("store");
    WriteRecordFiles(dir, count, Sample);
    return dir;
}

// Rich-text panes of a usual size.
CasePanes SamplePanes() { return {std::string(12000, 'x'), std::string(6000, 'y')}; }

void BM_AddCase(benchmark::State& state) {
    std::string dir = ScratchDir("add");
    CaseStore db;
    if (!db.Open(dir)) std::abort();
    const CasePanes panes = SamplePanes();
    int i = 0;
    for (auto _ : state) {
        CaseRecord r = Sample(i++);
        if (db.AddCase(r, panes) < 0) std::abort();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_AddCase)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same work as two steps, the record first and then its pane files beside it, each file
// written durably on its own: what an add cost before a case was one unit, which a kill between
// the steps could leave half done.
void BM_AddRecordThenPaneFiles(benchmark::State& state) {
    std::string dir = ScratchDir("add-apart");
    CaseStore db;
    std::string error;
    if (!db.Open(dir) || !store::MakeDirectory(db.PaneDir(), error)) std::abort();
    const CasePanes panes = SamplePanes();
    int i = 0;
    for (auto _ : state) {
        CaseRecord r = Sample(i++);
        std::int32_t id = db.AddRecord(r);
        if (id < 0 || !store::WriteFileDurably(db.PaneFilePath(id, false), *panes.sixLine, error) ||
            !store::WriteFileDurably(db.PaneFilePath(id, true), *panes.plum, error))
            std::abort();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_AddRecordThenPaneFiles)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A record alone, without pane files.
void BM_AddRecord(benchmark::State& state) {
    std::string dir = ScratchDir("add-record");
    CaseStore db;
    if (!db.Open(dir)) std::abort();
    int i = 0;
    for (auto _ : state) {
        CaseRecord r = Sample(i++);
        if (db.AddRecord(r) < 0) std::abort();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadRecord(benchmark::State& state) {
    std::string dir = BuildStore(300);
    CaseStore db;
    if (!db.Open(dir)) std::abort();
    CaseRecord r;
    std::int32_t id = 0;
    for (auto _ : state) benchmark::DoNotOptimize(db.ReadRecord(id++ % 300, r));
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMicrosecond);

// What the main window does at start-up: the live records among the ids 0 to 299.
void BM_FirstList300(benchmark::State& state) {
    std::string dir = BuildStore(300);
    CaseStore db;
    if (!db.Open(dir)) std::abort();
    for (auto _ : state) {
        int live = 0;
        if (!db.ScanCases(0, 300, [&](const CaseView&) { ++live; })) std::abort();
        benchmark::DoNotOptimize(live);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_FirstList300)->Unit(benchmark::kMillisecond);

struct BigStore {
    std::string dir = BuildStore(100000);
    ~BigStore() { fs::remove_all(dir); }
};
const std::string& BigStoreDir() {
    static BigStore store;
    return store.dir;
}

// The floor: reading the same two record files once, in large blocks, as cat does.
void BM_PlainRead100k(benchmark::State& state) {
    const std::string& dir = BigStoreDir();
    std::vector<char> block(1 << 17);
    for (auto _ : state) {
        std::size_t total = 0;
        for (int f = 0; f < 2; ++f) {
            int fd = ::open((dir + "dat/morvel" + std::to_string(f) + ".dat").c_str(), O_RDONLY);
            for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) total += static_cast<std::size_t>(n);
            ::close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainRead100k)->Unit(benchmark::kMillisecond);

// What `chenglan-cli records list` and `records search` do: one scan that builds the rows of the
// matching records, then the rows as UTF-8.
void ListRows(benchmark::State& state, const SearchCriteria& criteria) {
    CaseStore db;
    if (!db.Open(BigStoreDir())) std::abort();
    std::size_t rows = 0;
    for (auto _ : state) {
        std::string text = CaseListHead();
        rows = 0;
        if (!db.ScanCases(criteria, [&](const CaseView& c) {
                AppendCaseListRow(text, c);
                ++rows;
            }))
            std::abort();
        GbkDecoder decoder;
        auto utf8 = std::make_unique_for_overwrite<char[]>(3 * text.size());
        benchmark::DoNotOptimize(decoder.Decode(text, utf8.get()));
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_List100k(benchmark::State& state) { ListRows(state, SearchCriteria{}); }
BENCHMARK(BM_List100k)->Unit(benchmark::kMillisecond);

// A third of the records match (张三 and 小张).
void BM_SearchManyHits100k(benchmark::State& state) {
    SearchCriteria c;
    c.asker = "张";
    c.askerMatch = MatchMode::Contains;
    ListRows(state, c);
}
BENCHMARK(BM_SearchManyHits100k)->Unit(benchmark::kMillisecond);

void BM_SearchFewHits100k(benchmark::State& state) {
    SearchCriteria c;
    c.asker = "张";
    c.askerMatch = MatchMode::Contains;
    c.matter = "财运";
    c.matterMatch = MatchMode::Contains;
    c.yearRange = 1;
    c.yearFrom = 2000;
    c.yearTo = 2000;
    ListRows(state, c);
}
BENCHMARK(BM_SearchFewHits100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chenglan

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    chenglan::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("BM_PlainRead100k", {"BM_List100k", "BM_SearchManyHits100k", "BM_SearchFewHits100k"});
    benchmark::Shutdown();
}
