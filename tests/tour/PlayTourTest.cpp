#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "engine/scene/Scene.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "support/Scenario.h"
#include "support/TestFolder.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <chrono>
#include <gmock/gmock.h>
#include <thread>

namespace Torvane {
namespace {

// Two players against the real services, by the screens alone: each logs in, presses PLAY and lands on the map.
TEST(PlayTour, TwoPlayersLogInPressPlayAndShareTheMap) {
    Scenario tour;
    const int masterPort = tour.Port(), managerPort = tour.Port(), settingsPort = tour.Port();

    const auto play = [&](const std::string& name, const std::string& other) {
        Settings::LoadFile(tour.Await("config"));
        TestWorld world;
        OpenGraphics({1280, 720});
        UiDriver ui;
        // The services keep real time, so this world keeps pace with it while it waits for them.
        const auto inRealTime = [&](const std::function<bool()>& condition, double seconds) {
            using namespace std::chrono;
            const auto start = steady_clock::now();
            for (int step = 1; !condition() && steady_clock::now() - start < duration<double>(seconds); ++step) {
                world.Step(Time::FixedStep);
                std::this_thread::sleep_until(start + duration<double>(step * double(Time::FixedStep)));
            }
            return condition();
        };
        SceneDirector::Current().LoadNow("Boot");
        const auto in = [](Scenes scene) {
            return GameManager::instance && !GameManager::instance->loadingManager->IsSceneLoading() &&
                   GameManager::instance->loadingManager->CurrentScene() == scene;
        };
        ASSERT_TRUE(world.StepUntil([&] { return in(Scenes::Login); }));
        ui.Tap("Email/Field");
        ui.Type(name + "@example.com");
        ui.Tap("LogIn");
        ASSERT_TRUE(inRealTime([&] { return in(Scenes::MainMenu); }, 20));
        ui.Frames(2);
        EXPECT_THAT(ui.TextOf("Name/Field"), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));

        ui.Tap("Play");
        const auto session = [] { return GameManager::instance->networkManager->instanceServerClient; };
        ASSERT_TRUE(inRealTime([&] { return BattleManager::instance && session()->InRoom(); }, 120));
        ui.Frames(10);
        tour.Signal(name + " room",
                    std::to_string(GameManager::instance->networkManager->masterServerClient->Room().roomId));
        EXPECT_TRUE(in(Scenes::MobileTestMap));
        // Stays until the other is in too, on the clock that the services keep.
        EXPECT_TRUE(inRealTime([&] { return tour.IsSignalled(other + " room"); }, 120));
        // As when the window closes.
        GameManager::instance->ExitGame();
        inRealTime([] { return false; }, 0.5);
    };
    tour.Script("first", [&] { play("first", "second"); });
    tour.Script("second", [&] { play("second", "first"); });
    tour.Run([&] {
        const auto documents = TestFolder() / "documents";
        Files::WriteAtomically(documents / "66.settings", "[]");
        const auto config = TestFolder() / "tour.conf";
        Files::WriteAtomically(config, fmt::format("master.port={0}\nmanager.port={1}\nsettings.service_port={2}\n"
                                                   "settings.url=http://127.0.0.1:{2}\nsettings.documents={3}\n",
                                                   masterPort, managerPort, settingsPort, documents.string()));
        tour.Signal("config", config.string());
        tour.Launch("services", "torvane-services", {"--config", config.string()});
        tour.AwaitLog("services", "[Services] Ready");
        tour.Start("first");
        tour.Start("second");
        EXPECT_EQ(tour.Await("first room"), tour.Await("second room"));
    });
}

} // namespace
} // namespace Torvane
