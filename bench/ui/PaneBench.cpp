// Showing a reading in the window's panes against composing it: the engine composes a reading
// (the floor), then each pane shows its text with the reading's colours and is laid out, and the
// pane on view is painted, offscreen, at the window's size; the same in traditional characters,
// and switching the script with a reading on view. Ends by printing the showing as multiples of
// the composing.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QProxyStyle>
#include <QString>
#include <QStyleFactory>
#include <QTabWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/GbkFromQt.h"
#include "bench/common/QtBenchMain.h"
#include "bench/common/SampleQuery.h"
#include "engine/ReadingEngine.h"
#include "text/AppDir.h"
#include "ui/common/ScriptDisplay.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan {
namespace {

// The i-th query of the run, as the engine's own benchmark composes it.
QueryInfo Query(int i) {
    static const std::string asker = Gbk(QStringLiteral("某人"));
    static const std::string matter = Gbk(QStringLiteral("关心的事情"));
    return SampleQuery(i, asker.c_str(), matter.c_str());
}

const std::string kMethodName = Gbk(QStringLiteral("铜钱摇卦"));

// A reading as the window composes it, its chart settings read (again when changed) from dat/set.ini.
void BM_ComposeReading(benchmark::State& state) {
    ChartSettingsFile settings(ApplicationDirectory());
    ReadingEngine engine(ApplicationDirectory());
    int i = 0;
    for (auto _ : state) {
        const ComposedReading composed = engine.Compose(Query(i++), kMethodName, settings.Current());
        if (!composed.reading) {
            state.SkipWithError("reading refused");
            break;
        }
        benchmark::DoNotOptimize(composed.reading->panes.sixLine.text.data());
    }
}
BENCHMARK(BM_ComposeReading)->Unit(benchmark::kMicrosecond);

// The panes of eight readings, composed once.
const std::vector<ReadingPanes>& Readings() {
    static const std::vector<ReadingPanes> readings = [] {
        std::vector<ReadingPanes> all;
        ReadingEngine engine(ApplicationDirectory());
        for (int i = 0; i < 8; ++i) {
            ComposedReading composed = engine.Compose(Query(i), kMethodName, {});
            if (!composed.reading) std::abort();
            all.push_back(std::move(composed.reading->panes));
        }
        return all;
    }();
    return readings;
}

// The two panes as the window holds them: tabs of one tab widget at its size in the window, the
// six-line pane on view and the plum pane behind it.
struct Panes {
    QTabWidget tabs;
    ui::ReadingPane* sixLine = new ui::ReadingPane;
    ui::ReadingPane* plum = new ui::ReadingPane;
    Panes() {
        tabs.addTab(sixLine, QStringLiteral("六爻解卦"));
        tabs.addTab(plum, QStringLiteral("梅花解卦"));
        tabs.resize(560, 420);
        tabs.show();
        QCoreApplication::processEvents();
    }
};

// A reading shown as the window shows it: each pane emptied, then filled with its text and
// colours and laid out to its end (the scroll bar needs the whole height); then the window
// is painted.
void Show(Panes& panes, const ReadingPanes& reading) {
    for (auto [pane, text] : {std::pair{panes.sixLine, &reading.sixLine}, std::pair{panes.plum, &reading.plum}}) {
        pane->ClearPane();
        pane->ShowPaneText(*text);
        benchmark::DoNotOptimize(pane->document()->documentLayout()->documentSize());
    }
    panes.tabs.repaint();
}

// Readings one after another in the same window.
void BM_ShowReading(benchmark::State& state) {
    const std::vector<ReadingPanes>& readings = Readings();
    Panes panes;
    int i = 0;
    for (auto _ : state) Show(panes, readings[static_cast<std::size_t>(i++ % 8)]);
}
BENCHMARK(BM_ShowReading)->Unit(benchmark::kMicrosecond);

// The first reading of a window: new panes, which have measured none of their characters yet
// (the fonts themselves are loaded by the first run).
void BM_ShowFirstReading(benchmark::State& state) {
    const std::vector<ReadingPanes>& readings = Readings();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto panes = std::make_unique<Panes>();
        state.ResumeTiming();
        Show(*panes, readings[static_cast<std::size_t>(i++ % 8)]);
        state.PauseTiming();
        panes.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowFirstReading)->Unit(benchmark::kMicrosecond);

// The display of the program, in `script` (made at the first use: the benchmarks before it run
// without one, as the window did before there was a choice of script).
ui::ScriptDisplay& Display(Script script) {
    static ui::ScriptDisplay& display =
        ui::ScriptDisplay::Install(*qApp, new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), script);
    display.SetScript(script);
    return display;
}

// Readings one after another as the window shows them in simplified characters, through the display
// that would convert them (what the display costs when it converts nothing).
void BM_ShowReadingSimplifiedThroughTheDisplay(benchmark::State& state) {
    Display(Script::Simplified);
    const std::vector<ReadingPanes>& readings = Readings();
    Panes panes;
    int i = 0;
    for (auto _ : state) Show(panes, readings[static_cast<std::size_t>(i++ % 8)]);
}
BENCHMARK(BM_ShowReadingSimplifiedThroughTheDisplay)->Unit(benchmark::kMicrosecond);

// The same in Taiwan's traditional characters: each pane's text converted as it goes in.
void BM_ShowReadingTraditional(benchmark::State& state) {
    Display(Script::Taiwan);
    const std::vector<ReadingPanes>& readings = Readings();
    Panes panes;
    int i = 0;
    for (auto _ : state) Show(panes, readings[static_cast<std::size_t>(i++ % 8)]);
    Display(Script::Simplified);
}
BENCHMARK(BM_ShowReadingTraditional)->Unit(benchmark::kMicrosecond);

// Switching the script with a reading on view: both panes converted in place and repainted.
void BM_SwitchScriptWithAReadingOnView(benchmark::State& state) {
    ui::ScriptDisplay& display = Display(Script::Simplified);
    Panes panes;
    Show(panes, Readings()[0]);
    bool traditional = false;
    for (auto _ : state) {
        traditional = !traditional;
        display.SetScript(traditional ? Script::Taiwan : Script::Simplified);
        panes.tabs.repaint();
    }
    Display(Script::Simplified);
}
BENCHMARK(BM_SwitchScriptWithAReadingOnView)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chenglan

int main(int argc, char** argv) {
    return chenglan::RunQtBenchmarks(
        argc, argv, "BM_ComposeReading",
        {"BM_ShowReading", "BM_ShowFirstReading", "BM_ShowReadingSimplifiedThroughTheDisplay",
         "BM_ShowReadingTraditional", "BM_SwitchScriptWithAReadingOnView"});
}
