// One six-line reading with its plum-blossom reading, styled for the panes, as the main window
// composes it for every cast (settings and meihy.dat read from the program's own dat/).
#include <benchmark/benchmark.h>

#include "bench/common/SampleQuery.h"
#include "engine/ReadingEngine.h"
#include "text/AppDir.h"

namespace chenglan {
namespace {

void BM_ComposeReading(benchmark::State& state) {
    ChartSettingsFile settings(ApplicationDirectory());
    ReadingEngine engine(ApplicationDirectory());
    int i = 0;
    for (auto _ : state) {
        QueryInfo query = SampleQuery(i++, "某人", "关心的事情");
        SetQueryText(query.methodName, "铜钱摇卦");
        const ComposedReading composed = engine.Compose(query, "铜钱摇卦", settings.Current());
        if (!composed.reading) {
            state.SkipWithError("reading refused");
            break;
        }
        benchmark::DoNotOptimize(composed.reading->panes.sixLine.text.data());
    }
}
BENCHMARK(BM_ComposeReading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chenglan
