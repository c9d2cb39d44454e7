#include "benchmarks/Bench.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <fmt/core.h>
#include <map>
#include <vector>

namespace Torvane {

namespace {

std::map<std::string, void (*)()>& Benches() {
    static std::map<std::string, void (*)()> benches;
    return benches;
}

// Keeps the quickest repetition: the others were disturbed by whatever else the machine was doing.
class QuickestRun : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) microseconds = std::min(microseconds, run.GetAdjustedCPUTime());
        }
    }

    double microseconds = INFINITY;
};

int RunBenches(const std::vector<std::string>& wanted) {
    if (wanted == std::vector<std::string>{"--list"}) {
        for (const auto& [name, run] : Benches()) fmt::print("{0}\n", name);
        return 0;
    }
    auto chosen = wanted.empty() ? Benches() : std::map<std::string, void (*)()>();
    for (const std::string& start : wanted) {
        const auto matches = [&](const auto& bench) { return bench.first.starts_with(start); };
        if (std::ranges::none_of(Benches(), matches)) {
            fmt::print(stderr, "No benchmark's name starts with '{0}'; see tools/bench --list.\n", start);
            return 2;
        }
        std::ranges::copy_if(Benches(), std::inserter(chosen, chosen.end()), matches);
    }
    int status = 0;
    for (const auto& [name, run] : chosen) {
        try {
            run();
        } catch (const std::exception& error) {
            fmt::print(stderr, "Benchmark '{0}' failed: {1}\n", name, error.what());
            status = 1;
        }
    }
    return status;
}

} // namespace

void ReportFigure(const std::string& name, double value) {
    fmt::print("{0} {1:.6g}\n", name, value);
    std::fflush(stdout);
}

double MeasureMicroseconds(const std::function<void()>& work) {
    const auto repeat = [&](benchmark::State& state) {
        for ([[maybe_unused]] auto run : state) work();
    };
    benchmark::RegisterBenchmark("work", repeat)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(3);
    QuickestRun quickest;
    benchmark::RunSpecifiedBenchmarks(&quickest);
    benchmark::ClearRegisteredBenchmarks();
    return quickest.microseconds;
}

bool RegisterBench(const char* name, void (*run)()) { return Benches().emplace(name, run).second; }

} // namespace Torvane

int main(int argc, char** argv) { return Torvane::RunBenches({argv + 1, argv + argc}); }
