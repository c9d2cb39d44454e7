#include "net/transport/ConsoleLogger.h"
#include "support/LogGuard.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <gmock/gmock.h>
#include <string>
#include <string_view>

namespace {

// The folders between tests/ and a test's file, each of which is one of its labels.
std::string LabelsOf(const testing::TestInfo& test) {
    std::string labels;
    for (const auto& folder : std::filesystem::path(test.file()).parent_path())
        labels = folder == "tests" ? ";" : labels + folder.string() + ";";
    return labels;
}

// Tours run alone and scenarios two at a time, or the software renderer starves peers into time-outs. A build that
// runs slower has its time-outs scaled as its deadlines are, and passes the scale on to each test.
std::string SchedulingOf(const std::string& labels) {
    static int scenarios = 0;
    const auto has = [&](std::string_view label) { return labels.find(fmt::format(";{};", label)) != labels.npos; };
    const double scale = Torvane::DeadlineScale();
    std::string properties = fmt::format("TIMEOUT {0}", int((has("soak") ? 3600 : 400) * scale));
    if (scale > 1) properties += fmt::format(" ENVIRONMENT TORVANE_DEADLINE_SCALE={0}", scale);
    if (has("tour")) properties += " RUN_SERIAL ON";
    if (has("scenarios")) properties += fmt::format(" COST 100 RESOURCE_LOCK scenario{}", scenarios++ % 2);
    return properties;
}

// Tells CTest of every test, so that each runs in a process of its own.
bool WriteTestList(const std::filesystem::path& path) {
    const auto program = path.parent_path() / "torvane-tests";
    std::ofstream list(path);
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            const std::string name = fmt::format("{}.{}", suite.name(), test.name());
            const std::string labels = LabelsOf(test);
            list << fmt::format("add_test({0} \"{1}\" --gtest_filter={0})\n", name, program.string())
                 << fmt::format("set_tests_properties({} PROPERTIES LABELS \"{}\" {})\n", name,
                                labels.substr(1, labels.size() - 2), SchedulingOf(labels));
        }
    }
    return bool(list.flush());
}

// A script of a scenario writes to a file: without this, a crash would lose what it had not flushed and leave no trace
// of where it happened.
void ReportCrashes() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(signal, [](int caught) {
            void* frames[64];
            const int count = backtrace(frames, 64);
            std::fprintf(stderr, "\nCrashed on signal %d:\n", caught);
            backtrace_symbols_fd(frames, count, 2);
            std::signal(caught, SIG_DFL);
            std::raise(caught);
        });
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (argc == 3 && std::string_view(argv[1]) == "--write-test-list") return WriteTestList(argv[2]) ? 0 : 1;
    if (std::getenv("TORVANE_SCENARIO_ROLE")) ReportCrashes();
    Torvane::NetworkBase::SystemConsoleRedirector::Redirect();
    Torvane::InstallLogGuard();
    Torvane::InstallTestFolder();
    return RUN_ALL_TESTS();
}
