// Costs of the casting rules: the stroke lookup opens, reads and closes the table on every call.
#include <benchmark/benchmark.h>

#include <string>

#include "casting/NumberCast.h"
#include "casting/StrokeTable.h"
#include "casting/TimeCast.h"

namespace {

const std::string kTable = std::string(CHENGLAN_SOURCE_DIR) + "/dat/hzlen.dat";

void BM_LookupStrokes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(chenglan::LookupStrokes(kTable, "张"));
}
BENCHMARK(BM_LookupStrokes);

// The longest character cast: 20 characters, 20 lookups.
void BM_CastTwentyCharacters(benchmark::State& state) {
    const std::string text = "天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往";
    if (!chenglan::CastCharacterText(text, kTable).ok()) state.SkipWithError("the cast was refused");
    for (auto _ : state) benchmark::DoNotOptimize(chenglan::CastCharacterText(text, kTable));
}
BENCHMARK(BM_CastTwentyCharacters);

void BM_CastFortyDigits(benchmark::State& state) {
    const std::string digits(40, '7');
    for (auto _ : state) benchmark::DoNotOptimize(chenglan::CastNumberText(digits));
}
BENCHMARK(BM_CastFortyDigits);

// A time cast at 23:30 with a lunar entry: lunar conversion, the day move, two solar terms.
void BM_TimeCast(benchmark::State& state) {
    chenglan::TimeCastSettings s;
    s.year = 2020;
    s.month = 4;
    s.day = 19;
    s.hour = 23;
    s.minute = 30;
    s.lunarInput = 1;
    s.leapMonth = 1;
    s.addKind = chenglan::AddKind::Character;
    s.addText = "爻";
    for (auto _ : state) benchmark::DoNotOptimize(chenglan::CastByTime(s, false, kTable));
}
BENCHMARK(BM_TimeCast);

}  // namespace
