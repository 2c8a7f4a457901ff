// The window's record list over a store of 100,000 cases against the store's own search over
// the same store: filling the list with the ids a search found (rows made, the view laid out and
// its visible rows painted, offscreen), and 显示全部卦例 as a whole (one scan that lists every
// live case).
// Ends by printing both as multiples of the search.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "bench/common/GbkFromQt.h"
#include "bench/common/QtBenchMain.h"
#include "bench/common/RecordFiles.h"
#include "records/CaseStore.h"
#include "ui/records/RecordListModel.h"

namespace chenglan {
namespace {

constexpr std::int32_t kCases = 100000;

// A store of kCases live cases written straight into its record files.
struct BigStore {
    std::string dir = ScratchDir("list");
    BigStore() {
        const std::string askers[] = {Gbk(QStringLiteral("张三")), Gbk(QStringLiteral("李四")),
                                      Gbk(QStringLiteral("王五")), Gbk(QStringLiteral("小张"))};
        const std::string category = Gbk(QStringLiteral("财运"));
        const std::string matter = Gbk(QStringLiteral("问近期财运如何"));
        WriteRecordFiles(dir, kCases, [&](std::int32_t id) {
            CaseRecord r;
            SetField(r.asker, askers[id % 4]);
            SetField(r.category, category);
            SetField(r.matter, matter);
            SetField(r.mainLines, "222131");
            SetField(r.changedLines, "222121");
            r.castTime = {static_cast<std::int16_t>(1990 + id % 40), 5, 6, 7, 8};
            return r;
        });
    }
    ~BigStore() { std::filesystem::remove_all(dir); }
};

CaseStore& Store() {
    static BigStore big;
    static CaseStore store;
    static const bool opened = store.Open(big.dir);
    if (!opened) std::abort();
    return store;
}

// The list as the window holds it: the model in a view of the list's usual size.
struct ListOnScreen {
    ui::RecordListModel model;
    QTreeView view;
    ListOnScreen() {
        view.setModel(&model);
        view.setUniformRowHeights(true);
        view.setRootIsDecorated(false);
        view.resize(300, 500);
        view.show();
    }
    // Lays out the view and paints what it shows.
    void Paint() {
        QApplication::processEvents();
        QPixmap picture(view.size());
        view.render(&picture);
    }
};

// The store is written and opened before the timed loops: the first benchmark to run must not
// time that.
void BM_Search100k(benchmark::State& state) {
    CaseStore& store = Store();
    std::vector<std::int32_t> ids;
    for (auto _ : state)
        if (!store.Search(SearchCriteria{}, ids)) std::abort();
    state.counters["ids"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_Search100k)->Unit(benchmark::kMillisecond);

// Each run fills the list with `fill`, which says whether it listed what it should, and lays the
// list out and paints it.
template <typename Fill>
void FillAndPaint(benchmark::State& state, Fill fill) {
    ListOnScreen list;
    for (auto _ : state) {
        if (!fill(list.model)) std::abort();
        list.Paint();
    }
    state.counters["rows"] = list.model.rowCount();
}

void BM_FillList100k(benchmark::State& state) {
    CaseStore& store = Store();
    std::vector<std::int32_t> ids;
    if (!store.Search(SearchCriteria{}, ids)) std::abort();
    FillAndPaint(state, [&](ui::RecordListModel& model) { return model.Fill(store, ids); });
}
BENCHMARK(BM_FillList100k)->Unit(benchmark::kMillisecond);

void BM_ShowAll100k(benchmark::State& state) {
    CaseStore& store = Store();
    FillAndPaint(state, [&](ui::RecordListModel& model) {
        return model.FillRange(store, 0, std::numeric_limits<std::int32_t>::max(), true) == kCases;
    });
}
BENCHMARK(BM_ShowAll100k)->Unit(benchmark::kMillisecond);

// Start-up's list: the live cases among the first 300 slots.
void BM_FirstList300(benchmark::State& state) {
    CaseStore& store = Store();
    FillAndPaint(state, [&](ui::RecordListModel& model) { return model.FillRange(store, 0, 300) == 300; });
}
BENCHMARK(BM_FirstList300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chenglan

int main(int argc, char** argv) {
    return chenglan::RunQtBenchmarks(argc, argv, "BM_Search100k", {"BM_FillList100k", "BM_ShowAll100k"});
}
