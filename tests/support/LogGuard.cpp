/*
 * Listens to the log during each test and turns two things into test failures: errors that nobody
 * announced, and awaited errors that never came. Hear sorts messages as they arrive, and OnTestEnd
 * judges them and clears all the lists, so nothing carries over into the next test. One mutex
 * guards the lists against messages from other threads. InstallLogGuard must run first, as the
 * other functions use the guard it creates.
 */
#include "support/LogGuard.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace Torvane {
namespace {

struct AnnouncedError {
    std::string text;
    // True until a matching error is logged; false from the start for errors that are merely
    // allowed.
    bool awaited;
};

class LogGuard : public testing::EmptyTestEventListener {
public:
    void Announce(std::string text, bool awaited) {
        const std::scoped_lock lock(mutex);
        announced.push_back({std::move(text), awaited});
    }

    int Count(std::string_view text) {
        const std::scoped_lock lock(mutex);
        return int(std::ranges::count_if(messages, [&](const auto& line) { return line.find(text) != line.npos; }));
    }

private:
    void OnTestEnd(const testing::TestInfo&) override {
        const std::scoped_lock lock(mutex);
        for (const std::string& error : unexpected) ADD_FAILURE() << "Unexpected error in the log: " << error;
        for (const auto& [text, awaited] : announced) EXPECT_FALSE(awaited) << "No error in the log held: " << text;
        announced.clear();
        unexpected.clear();
        messages.clear();
    }

    void Hear(LogLevel level, std::string_view text) {
        const std::scoped_lock lock(mutex);
        messages.emplace_back(text);
        if (level != LogLevel::Error) return;
        bool known = false;
        // Looks through all announcements without stopping at the first match, since one error may
        // satisfy several: "cannot open map" meets both "open" and "map". A met announcement stays
        // in the list and covers repeats.
        for (AnnouncedError& error : announced) {
            if (text.find(error.text) == text.npos) continue;
            error.awaited = false;
            known = true;
        }
        constexpr std::size_t MostReported = 20;
        // At most 20 errors are reported per test, though `messages` still takes every line for
        // Count.
        if (!known && unexpected.size() < MostReported) unexpected.emplace_back(text);
    }

    std::mutex mutex;
    std::vector<AnnouncedError> announced;
    std::vector<std::string> messages, unexpected;
    // Declared last, so that the mutex and lists that Hear uses exist before the listener does and
    // outlast it.
    LogListener listener{[this](LogLevel level, std::string_view text) { Hear(level, text); }};
};

LogGuard* logGuard = nullptr;

} // namespace

void ExpectError(std::string text) { logGuard->Announce(std::move(text), true); }
void AllowError(std::string text) { logGuard->Announce(std::move(text), false); }
int CountLogged(std::string_view text) { return logGuard->Count(text); }

void InstallLogGuard() {
    if (!std::getenv("TORVANE_VERBOSE")) Log::SetConsoleLevel(LogLevel::Warning);
    logGuard = new LogGuard;
    // The test framework takes ownership of the guard. It calls end events in reverse order of the
    // listeners, so these failures are added before the default printer gives the test's result.
    testing::UnitTest::GetInstance()->listeners().Append(logGuard);
}

} // namespace Torvane
