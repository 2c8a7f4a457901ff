// One six-line reading with its plum-blossom reading, composed without panes, as the main window
// composes it for every cast (settings and meihy.dat read from the program's own dat/).
#include <benchmark/benchmark.h>

#include "engine/Hexagrams.h"
#include "engine/ReadingEngine.h"
#include "text/AppDir.h"

namespace chenglan {
namespace {

void BM_ComposeReading(benchmark::State& state) {
    ReadingEngine engine(nullptr, nullptr, nullptr, ApplicationDirectory());
    const char* casts[] = {"111114", "222131", "343434", "121212", "444444", "333333", "212112", "122341"};
    QueryInfo q = EmptyQuery();
    SetQueryText(q.asker, "某人");
    SetQueryText(q.matter, "关心的事情");
    SetQueryText(q.methodName, "铜钱摇卦");
    int i = 0;
    for (auto _ : state) {
        const char* lines = casts[i % 8];
        SetQueryText(q.mainLines, lines);
        SetQueryText(q.changedLines, ChangedLines(lines).c_str());
        q.castTime = {static_cast<std::int16_t>(1950 + i % 100), static_cast<std::int16_t>(1 + i % 12),
                      static_cast<std::int16_t>(1 + i % 28), static_cast<std::int16_t>(i % 24), 30};
        q.useGodRelation = static_cast<std::uint8_t>(i % 5);
        engine.query = q;
        engine.displayToPanes = 0;
        if (!engine.ComposeReading("铜钱摇卦")) state.SkipWithError("reading refused");
        benchmark::DoNotOptimize(engine.readingText.data());
        ++i;
    }
}
BENCHMARK(BM_ComposeReading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chenglan
