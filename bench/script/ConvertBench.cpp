// Converting text into traditional characters for display: a reading's worth of the program's
// texts (12,000 characters, about what the two reading panes hold) through the Taiwan content
// conversion, as a new string and in place; and loading the dictionaries.
#include <benchmark/benchmark.h>

#include "script/ScriptConverter.h"
#include "script/SimplifiedForm.h"
#include "script/Utf16.h"
#include "text/Gbk.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

constexpr std::size_t kReadingLength = 12000;

const std::u16string& ReadingSizedText() {
    static const std::u16string text = [] {
        std::u16string all;
        for (int k = 0; k < TextTable::Count() && all.size() < kReadingLength; ++k)
            all += Utf16FromUtf8(Utf8ForDisplay(TextTable::Get(TextTable::IdAt(k))));
        all.resize(kReadingLength);
        return all;
    }();
    return text;
}

const ScriptConverter& Taiwan() {
    static const ScriptConverter converter = ScriptConverter::Load(Script::Taiwan, TextUse::Content);
    return converter;
}

void BM_ConvertReading(benchmark::State& state) {
    const std::u16string& text = ReadingSizedText();
    for (auto _ : state) benchmark::DoNotOptimize(Taiwan().Convert(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConvertReading)->Unit(benchmark::kMicrosecond);

void BM_ConvertReadingInPlace(benchmark::State& state) {
    std::u16string text = ReadingSizedText();
    for (auto _ : state) {
        state.PauseTiming();
        text = ReadingSizedText();
        state.ResumeTiming();
        Taiwan().ConvertInPlace(text.data(), text.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConvertReadingInPlace)->Unit(benchmark::kMicrosecond);

void BM_LoadTaiwanContent(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ScriptConverter::Load(Script::Taiwan, TextUse::Content));
}
BENCHMARK(BM_LoadTaiwanContent)->Unit(benchmark::kMillisecond);

// Reading a search field as simplified (every record's asker, class and matter go through it).
void BM_SimplifiedFormOfAField(benchmark::State& state) {
    const std::string field = "張三豐 求財";
    SimplifiedForm(field);  // the table is built once
    for (auto _ : state) benchmark::DoNotOptimize(SimplifiedForm(field));
}
BENCHMARK(BM_SimplifiedFormOfAField);

}  // namespace
}  // namespace chenglan
