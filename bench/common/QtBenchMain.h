// The main of a benchmark of desktop pieces: a QApplication (offscreen unless a platform is
// chosen), the benchmarks, and at the end `names` printed as multiples of `floor`.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "bench/common/RatioReporter.h"

namespace chenglan {

inline int RunQtBenchmarks(int argc, char** argv, const std::string& floor, const std::vector<std::string>& names) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(floor, names);
    benchmark::Shutdown();
    return 0;
}

}  // namespace chenglan
