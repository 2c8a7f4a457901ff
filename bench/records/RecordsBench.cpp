// The record store: adding, reading, listing 300 records, and searching 100,000 records
// compared with a plain sequential read of the same files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "records/CaseStore.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

std::string ScratchDir(const char* tag) {
    std::string dir = fs::temp_directory_path() / (std::string("chenglan-bench-") + tag + "-XXXXXX");
    if (!mkdtemp(dir.data())) std::abort();
    return dir + "/";
}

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
    fs::create_directories(dir + "dat");
    RecordFileHeader h;
    h.slotCount = count;
    h.fileCount = static_cast<std::int16_t>(FileCountFor(count));
    for (int f = 0; f < h.fileCount; ++f) {
        std::ofstream out(dir + "dat/morvel" + std::to_string(f) + ".dat", std::ios::binary);
        if (f == 0) {
            auto head = h.Encode();
            out.write(reinterpret_cast<const char*>(head.data()), head.size());
        }
        for (std::int32_t id = f * SlotsPerFile; id < std::min(count, (f + 1) * SlotsPerFile); ++id) {
            CaseRecord r = Sample(id);
            r.id = id;
            auto bytes = r.Encode();
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    return dir;
}

void BM_AddRecord(benchmark::State& state) {
    std::string dir = ScratchDir("add");
    CaseStore db;
    if (!db.Open(dir)) std::abort();
    int i = 0;
    for (auto _ : state) {
        CaseRecord r = Sample(i++);
        benchmark::DoNotOptimize(db.AddRecord(r));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMicrosecond);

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

// What the main window does at start-up: ReadRecord of the ids 0 to 299.
void BM_List300(benchmark::State& state) {
    std::string dir = BuildStore(300);
    CaseStore db;
    if (!db.Open(dir)) std::abort();
    CaseRecord r;
    for (auto _ : state) {
        int live = 0;
        for (std::int32_t id = 0; id < 300; ++id) live += db.ReadRecord(id, r);
        benchmark::DoNotOptimize(live);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_List300)->Unit(benchmark::kMillisecond);

struct BigStore {
    std::string dir = BuildStore(100000);
    ~BigStore() { fs::remove_all(dir); }
};
const std::string& BigStoreDir() {
    static BigStore store;
    return store.dir;
}

void BM_Search100k(benchmark::State& state) {
    CaseStore db;
    if (!db.Open(BigStoreDir())) std::abort();
    SearchCriteria c;
    c.asker = "张";
    c.askerMatch = MatchMode::Contains;
    c.matter = "财运";
    c.matterMatch = MatchMode::Contains;
    c.yearRange = 1;
    c.yearFrom = 2000;
    c.yearTo = 2010;
    std::vector<std::int32_t> ids;
    for (auto _ : state) {
        if (!db.Search(c, ids)) std::abort();
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["matches"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_Search100k)->Unit(benchmark::kMillisecond);

// The floor for a search: reading the same two record files once, in large blocks.
void BM_SequentialRead100k(benchmark::State& state) {
    const std::string& dir = BigStoreDir();
    std::vector<char> block(1 << 20);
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
BENCHMARK(BM_SequentialRead100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chenglan
