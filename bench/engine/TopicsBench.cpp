#include <benchmark/benchmark.h>

#include "engine/topics/Topics.h"
#include "tests/engine/LaidOutChart.h"

namespace chenglan {
namespace {

// All eight topic judgments of one chart: 天风姤 with lines 1 and 5 moving, use god 父母,
// in a 子 month on a 甲子 day.
void AllEightTopicsForOneChart(benchmark::State& state) {
    const ChartData chart = fixtures::LaidOut({"131114", 1, 1, kParent});
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int topic = 0; topic < kTopicCount; ++topic) {
            std::string text;
            AnalyseTopic(topic, &chart, text);
            bytes += text.size();
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["bytes/iter"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(AllEightTopicsForOneChart);

}  // namespace
}  // namespace chenglan
