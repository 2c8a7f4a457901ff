// One six-line reading with its plum-blossom reading, composed without panes, as the main window
// composes it for every cast (settings and meihy.dat read from the program's own dat/).
#include <benchmark/benchmark.h>

#include "bench/common/SampleQuery.h"
#include "engine/ReadingEngine.h"
#include "text/AppDir.h"

namespace chenglan {
namespace {

void BM_ComposeReading(benchmark::State& state) {
    ReadingEngine engine(nullptr, nullptr, nullptr, ApplicationDirectory());
    int i = 0;
    for (auto _ : state) {
        engine.query = SampleQuery(i++, "某人", "关心的事情");
        SetQueryText(engine.query.methodName, "铜钱摇卦");
        engine.displayToPanes = 0;
        if (!engine.ComposeReading("铜钱摇卦")) state.SkipWithError("reading refused");
        benchmark::DoNotOptimize(engine.readingText.data());
    }
}
BENCHMARK(BM_ComposeReading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chenglan
