#include "net/transport/ConsoleLogger.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane::NetworkBase {
namespace {

TEST(ConsoleLogger, WritesTimeLevelAndClass) {
    static std::string written;
    ConsoleLogger::SetOutput([](std::string_view line) { written = line; });
    ConsoleClassLogger("ClientManager").Warn("{0} left", "{Ann}");
    SystemConsoleRedirector::Redirect();
    EXPECT_THAT(written,
                testing::MatchesRegex(R"([-0-9]{10} [:0-9]{8}\.[0-9]{4} \[WARN\] \[ClientManager\] .Ann. left)"));
}

TEST(ConsoleLogger, ARedirectedLineKeepsItsOwnLevel) {
    ExpectError("it broke");
    ConsoleLogger::LogError("it broke");
    ConsoleLogger::Log("a player named [ERROR] joined");
}

} // namespace
} // namespace Torvane::NetworkBase
