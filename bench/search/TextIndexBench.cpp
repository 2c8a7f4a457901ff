// The text index over 100,000 cases, each with its two pane files: a text search, the upkeep an
// add costs beyond the add itself, and a full rebuild. The panes hold real readings (a pool of
// 1000 composed ones, each case's six-line pane with a line of its own in front), the notes say
// "备注:" with the case's number, and every hundredth note records an outcome ("后来果然应验").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/RecordFiles.h"
#include "bench/common/SampleQuery.h"
#include "engine/ChartSettings.h"
#include "engine/ReadingEngine.h"
#include "records/CaseStore.h"
#include "records/PaneFiles.h"
#include "records/StoreFiles.h"
#include "records/TextIndex.h"
#include "text/AppDir.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kCases = 100000;
constexpr int kPool = 1000;

CaseRecord Sample(std::int32_t id) {
    CaseRecord r;
    SetField(r.asker, id % 2 ? "张三" : "李四");
    SetField(r.category, "财运");
    SetField(r.matter, "问近期财运如何");
    SetField(r.note, id % 100 == 7 ? "后来果然应验" : "备注:" + std::to_string(id));
    SetField(r.mainLines, "222131");
    SetField(r.changedLines, "222121");
    SetField(r.methodName, "铜钱摇卦");
    r.castTime = {static_cast<std::int16_t>(1990 + id % 40), 5, 6, 7, 8};
    return r;
}

// The two panes of the pool's reading `i` as styled text.
struct PoolReading {
    StyledText sixLine, plum;
};

std::vector<PoolReading> ComposePool() {
    ChartSettingsFile settings(ApplicationDirectory());
    ReadingEngine engine(ApplicationDirectory());
    std::vector<PoolReading> pool;
    for (int i = 0; i < kPool; ++i) {
        QueryInfo q = SampleQuery(i, "某人", "关心的事情");
        std::string lines;
        for (int k = 0, n = i * 7919 + 13; k < 6; ++k, n /= 4) lines += static_cast<char>('1' + n % 4);
        SetQueryText(q.mainLines, lines.c_str());
        SetQueryText(q.changedLines, ChangedLines(lines).c_str());
        const ComposedReading composed = engine.Compose(q, "铜钱摇卦", settings.Current());
        if (!composed.reading) std::abort();
        pool.push_back({PaneStyledText(composed.reading->panes.sixLine, "宋体", 12),
                        PaneStyledText(composed.reading->panes.plum, "宋体", 12)});
    }
    return pool;
}

CasePanes PanesOf(const std::vector<PoolReading>& pool, std::int32_t id) {
    const PoolReading& reading = pool[static_cast<std::size_t>(id % kPool)];
    StyledText sixLine;
    sixLine.Append(StyledRun{}, "卦例编号：" + std::to_string(id) + "\n");
    for (const StyledRun& run : reading.sixLine.runs) sixLine.Append(run, run.text);
    return {WriteRtf(sixLine), WriteRtf(reading.plum)};
}

struct BigStore {
    std::string dir;
    std::vector<PoolReading> pool = ComposePool();
    BigStore() {
        dir = ScratchDir("text-index");
        WriteRecordFiles(dir, kCases, Sample);
        CaseStore db;
        if (!db.Open(dir)) std::abort();
        fs::create_directories(db.PaneDir());
        std::string error;
        for (std::int32_t id = 0; id < kCases; ++id) {
            const CasePanes panes = PanesOf(pool, id);
            if (!store::WriteWholeFile(db.PaneFilePath(id, false), *panes.sixLine, error) ||
                !store::WriteWholeFile(db.PaneFilePath(id, true), *panes.plum, error))
                std::abort();
        }
    }
    ~BigStore() { fs::remove_all(dir); }
};

BigStore& Big() {
    static BigStore store;
    return store;
}

void BM_Rebuild100k(benchmark::State& state) {
    CaseStore db;
    if (!db.Open(Big().dir)) std::abort();
    TextIndex index(db);
    for (auto _ : state)
        if (!index.Rebuild()) std::abort();
    state.counters["index_MB"] = static_cast<double>(fs::file_size(db.TextIndexFile())) / 1e6;
    std::uintmax_t paneBytes = 0;
    for (const auto& entry : fs::directory_iterator(db.PaneDir())) paneBytes += entry.file_size();
    state.counters["pane_files_MB"] = static_cast<double>(paneBytes) / 1e6;
}
BENCHMARK(BM_Rebuild100k)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// A search as `records search --text` runs it on a current index: the ids of the cases that hold
// the text.
void BM_TextSearch100k(benchmark::State& state, const char* query) {
    CaseStore db;
    if (!db.Open(Big().dir)) std::abort();
    TextIndex index(db);
    std::vector<std::int32_t> ids;
    for (auto _ : state)
        if (!index.Find(query, ids)) std::abort();
    state.counters["hits"] = static_cast<double>(ids.size());
}
BENCHMARK_CAPTURE(BM_TextSearch100k, two_chars_in_notes, "果然")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextSearch100k, outcome_phrase, "后来果然应验")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextSearch100k, one_case, "卦例编号：12345")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextSearch100k, two_chars_everywhere, "应验")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextSearch100k, one_char_everywhere, "财")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TextSearch100k, none, "没有这段文字")->Unit(benchmark::kMillisecond)->UseRealTime();

// Adding a case with its panes to the 100,000, without and with the index's upkeep.
void AddCases(benchmark::State& state, bool keepIndex) {
    CaseStore db;
    if (!db.Open(Big().dir)) std::abort();
    TextIndex index(db);
    if (!index.MakeCurrent()) std::abort();
    std::int32_t i = 0;
    for (auto _ : state) {
        CaseRecord r = Sample(i);
        if (db.AddCase(r, PanesOf(Big().pool, kCases + i++)) < 0) std::abort();
        if (keepIndex) index.FollowChange();
    }
    if (keepIndex && !index.Current()) std::abort();  // kept up without a rebuild
}
void BM_AddCase100k(benchmark::State& state) { AddCases(state, false); }
void BM_AddCaseKeepingIndex100k(benchmark::State& state) { AddCases(state, true); }
// The upkeep first: the plain adds leave the index behind the store.
BENCHMARK(BM_AddCaseKeepingIndex100k)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();
BENCHMARK(BM_AddCase100k)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace
}  // namespace chenglan
