#include "ai/autotest/TestManager.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The marker may stand inside an argument, and only the first counts; the five values after it fill the
// settings. A line short of one, or with a bad number, starts nothing and keeps what it read before.
TEST(TestDriver, ReadsTheFiveValuesAfterTheFirstMarkerAndStartsOnlyWithAllOfThem) {
    TestGame game;
    NetworkManager& network = *game.Hub().networkManager;
    const TestManager& test = TestManager::Current();
    EXPECT_FALSE(TestManager::ReadCommandLineArgs({"torvane", "--set", "game.preset=110"}));

    EXPECT_TRUE(TestManager::ReadCommandLineArgs(
        {"torvane", "-xLaunchAutoTestx", "10.0.0.7", "4000", "arena", "5", "12", "-LaunchAutoTest", "10.0.0.1"}));
    EXPECT_EQ(CountLogged("[TestManager] recognized parameter 1 '-xLaunchAutoTestx' as LaunchAutoTest"), 1);
    EXPECT_EQ(network.serverSettings->masterServerAddress, "10.0.0.7");
    EXPECT_EQ(network.serverSettings->masterServerPort, 4000);
    EXPECT_EQ(test.mapName, "arena");
    EXPECT_EQ(test.gameMode, 5);
    EXPECT_EQ(network.defaultMaxPlayers, 12);

    ExpectError("[TestManager] Error on arg 6 reading");
    EXPECT_FALSE(TestManager::ReadCommandLineArgs({"torvane", "-LaunchAutoTest", "10.0.0.8", "4001", "hill", "6"}));
    EXPECT_EQ(network.serverSettings->masterServerAddress, "10.0.0.8");
    EXPECT_EQ(test.gameMode, 6);
    EXPECT_EQ(network.defaultMaxPlayers, 12) << "the missing value leaves the last one";

    ExpectError("[TestManager] Error on arg 3 reading");
    EXPECT_FALSE(
        TestManager::ReadCommandLineArgs({"torvane", "-LaunchAutoTest", "10.0.0.9", "port", "hill", "6", "8"}));
    EXPECT_EQ(network.serverSettings->masterServerAddress, "10.0.0.9");
    EXPECT_EQ(network.serverSettings->masterServerPort, 4001);
}

} // namespace
} // namespace Torvane
