/*
 * Checks the form of a log line, how redirected lines keep their level, and how LineRateLimit
 * thins out repeated lines. Tests that read the text install an output function that copies each
 * line into a static variable, which a lambda without captures can reach.
 */
#include "net/transport/ConsoleLogger.h"
#include "engine/core/Clock.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane::NetworkBase {
namespace {

TEST(ConsoleLogger, WritesTimeLevelAndClass) {
    static std::string written;
    ConsoleLogger::SetOutput([](std::string_view line) { written = line; });
    // The braces belong to the argument and must not be taken for another placeholder.
    ConsoleClassLogger("ClientManager").Warn("{0} left", "{Ann}");
    SystemConsoleRedirector::Redirect();
    EXPECT_THAT(written,
                testing::MatchesRegex(R"([-0-9]{10} [:0-9]{8}\.[0-9]{4} \[WARN\] \[ClientManager\] .Ann. left)"));
}

TEST(ConsoleLogger, ARedirectedLineKeepsItsOwnLevel) {
    ExpectError("it broke");
    ConsoleLogger::LogError("it broke");
    // The word in brackets is message text, so this line must not count as a second error.
    ConsoleLogger::Log("a player named [ERROR] joined");
}

TEST(LineRateLimit, LetsABurstThroughEachPeriodAndCountsWhatItHeldBack) {
    // Two lines for each 10 seconds. Those at 2 and 9.9 are held, so the line at 10 reports 2 and
    // opens a new period. The one held at 11 is reported at 100, and that period lasts until 110,
    // so 109.99 is held again.
    LineRateLimit limit(2, 10);
    int64_t heldBack = -1;
    // Time, whether the line goes, and how many the one that goes tells of.
    const struct {
        double at;
        bool admitted;
        int64_t heldBack;
    } steps[]{{0, true, 0},    {1, true, 0},   {2, false, 0},  {9.9, false, 0}, {10, true, 2},
              {10.5, true, 0}, {11, false, 0}, {100, true, 1}, {100, true, 0},  {109.99, false, 0}};
    for (const auto& step : steps) {
        heldBack = -1;
        EXPECT_EQ(limit.Admit(step.at, heldBack), step.admitted) << step.at;
        if (step.admitted) {
            EXPECT_EQ(heldBack, step.heldBack) << step.at;
        }
    }
}

TEST(ConsoleLogger, ALimitedLineSaysHowManyLikeItWereHeldBack) {
    static std::vector<std::string> written;
    written.clear();
    ConsoleLogger::SetOutput([](std::string_view line) { written.emplace_back(line); });
    SteppedClock clock;
    LineRateLimit limit(3, 5);
    const ConsoleClassLogger logger("Peer");
    for (int i = 0; i < 1000; ++i) logger.Warn(limit, "bad datagram {0}", i);
    SteppedClock::Advance(5);
    logger.Warn(limit, "bad datagram {0}", 1000);
    SystemConsoleRedirector::Redirect();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_THAT(written[2], testing::EndsWith("[Peer] bad datagram 2"));
    EXPECT_THAT(written[3], testing::EndsWith("[Peer] bad datagram 1000 (997 more like it were held back)"));
}

} // namespace
} // namespace Torvane::NetworkBase
