#include "benchmarks/Bench.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fmt/core.h>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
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

// The benchmark's process that runs now, and the signal that asked the bench to end.
std::atomic<pid_t> running = 0;
volatile std::sig_atomic_t interruption = 0;

// The benchmark is asked to end as well, and given the time to end what it started and to clear up after itself.
// It is always asked to terminate: a Ctrl-C reaches it from the terminal too, and the same signal twice would end it
// at once.
void PassOn(int signal) {
    interruption = signal;
    if (const pid_t child = running) kill(child, SIGTERM);
}

void PassOnInterruptions() {
    struct sigaction action {};
    action.sa_handler = PassOn;
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Ends as the signal that interrupted the bench would have ended it.
void EndAsInterrupted() {
    std::signal(interruption, SIG_DFL);
    raise(interruption);
}

// Runs a benchmark in a process of its own, so that what one leaves behind, its memory and its threads, never
// weighs on another's figures.
int RunAlone(const std::string& name) {
    fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        execl("/proc/self/exe", "torvane-bench", "--alone", name.c_str(), nullptr);
        _exit(127);
    }
    running = child;
    // A signal that came before the benchmark's process was known.
    if (interruption) kill(child, SIGTERM);
    int status = 0;
    // The handler restarts the wait.
    waitpid(child, &status, 0);
    running = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int RunBench(const std::string& name, void (*run)()) {
    try {
        run();
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "Benchmark '{0}' failed: {1}\n", name, error.what());
        return 1;
    }
}

int RunBenches(const std::vector<std::string>& wanted) {
    if (wanted == std::vector<std::string>{"--list"}) {
        for (const auto& [name, run] : Benches()) fmt::print("{0}\n", name);
        return 0;
    }
    if (wanted.size() == 2 && wanted[0] == "--alone") {
        const auto found = Benches().find(wanted[1]);
        return found == Benches().end() ? 2 : RunBench(found->first, found->second);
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
    PassOnInterruptions();
    int status = 0;
    for (const auto& [name, run] : chosen) {
        if (RunAlone(name) != 0) status = 1;
        if (interruption) EndAsInterrupted();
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

int FreeLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

bool RegisterBench(const char* name, void (*run)()) { return Benches().emplace(name, run).second; }

} // namespace Torvane

int main(int argc, char** argv) { return Torvane::RunBenches({argv + 1, argv + argc}); }
