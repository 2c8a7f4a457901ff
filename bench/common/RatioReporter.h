// A console reporter that keeps the fastest real and CPU time of each benchmark, so that a run
// can end by printing benchmarks as multiples of the one they are measured against.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace chenglan {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const Times times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                              benchmark::GetTimeUnitString(run.time_unit)};
            auto [it, fresh] = best_.try_emplace(run.run_name.function_name, times);
            it->second.real = std::min(it->second.real, times.real);
            it->second.cpu = std::min(it->second.cpu, times.cpu);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Each of `names` as a multiple of `floor`; both must be reported in the same time unit.
    void PrintRatios(const std::string& floor, const std::vector<std::string>& names) const {
        auto base = best_.find(floor);
        if (base == best_.end()) return;
        std::printf("\nAs multiples of %s (fastest run of each; real time, CPU time):\n", floor.c_str());
        for (const auto& name : names)
            if (auto it = best_.find(name); it != best_.end()) {
                const Times& t = it->second;
                const Times& b = base->second;
                std::printf("%-24s real %6.2f x (%.1f %s against %.1f %s)   cpu %6.2f x (%.1f %s against %.1f %s)\n",
                            name.c_str(), t.real / b.real, t.real, t.unit, b.real, b.unit, t.cpu / b.cpu, t.cpu, t.unit,
                            b.cpu, b.unit);
            }
    }

private:
    struct Times {
        double real, cpu;
        const char* unit;
    };
    std::map<std::string, Times> best_;
};

}  // namespace chenglan
