/*
 * Launches the services as a program of the scenario and drives a windowless game against them.
 * The director writes the config file, signals its path and waits for the services' ready line in
 * the log; each game's script waits for that signal, loads the file and steps its world up to the
 * login screen.
 */
#include "support/ServiceTour.h"

#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "engine/scene/Scene.h"
#include "shell/GameManager.h"
#include "shell/scenes/LoadingManager.h"
#include "support/Pictures.h"
#include "support/TestFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace Torvane {

std::string LoopbackServices::WriteConfig(const std::string& name, const std::string& document,
                                          const std::string& options) const {
    const auto documents = TestFolder() / "documents";
    Files::WriteAtomically(documents / "66.settings", document);
    const auto config = TestFolder() / name;
    // The settings port fills two places, the port to serve on and the URL to fetch from, so the
    // two agree.
    Files::WriteAtomically(config, fmt::format("master.port={0}\nmanager.port={1}\nsettings.service_port={2}\n"
                                               "settings.url=http://127.0.0.1:{2}\nsettings.documents={3}\n{4}",
                                               masterPort, managerPort, settingsPort, documents.string(), options));
    return config.string();
}

void LoopbackServices::StartServices(const std::string& config) {
    scenario.Launch("services", "torvane-services", {"--config", config});
    scenario.AwaitLog("services", "[Services] Ready");
}

void TourServices::Start(const std::string& moreSettings, const std::string& remote) {
    const std::string config = WriteConfig("tour.conf", remote, moreSettings);
    // Signalled before the launch, so the games can boot while the services are still starting.
    scenario.Signal("config", config);
    StartServices(config);
}

TourGame::TourGame(Scenario& tour) {
    // The settings must be loaded before the Boot scene, since they say where the services are.
    Settings::LoadFile(tour.Await("config"));
    OpenGraphics({1280, 720});
    SceneDirector::Current().LoadNow("Boot");
    EXPECT_TRUE(world.StepUntil([] { return In(Scenes::Login); }));
}

TourGame::~TourGame() { World::Current().Quit(); }

bool TourGame::In(Scenes scene) {
    return GameManager::instance && !GameManager::instance->loadingManager->IsSceneLoading() &&
           GameManager::instance->loadingManager->CurrentScene() == scene;
}

bool TourGame::InRealTime(const std::function<bool()>& condition, double seconds,
                          const std::function<void()>& beforeEachStep) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    for (int step = 1; !condition() && steady_clock::now() - start < duration<double>(seconds); ++step) {
        if (beforeEachStep) beforeEachStep();
        world.Step(Time::FixedStep);
        // Each step is timed from the start, not from the step before, so delays do not add up:
        // with a step of 0.02 s, step 50 ends no sooner than 1 s in, and after a slow step the
        // next ones sleep less.
        std::this_thread::sleep_until(start + duration<double>(step * double(Time::FixedStep)));
    }
    // Asked once more, so a condition that the last step fulfilled still counts when the time is
    // up.
    return condition();
}

void TourGame::LogIn(const std::string& email) {
    ui.Tap("Email/Field");
    ui.Type(email);
    ui.Tap("LogIn");
    EXPECT_TRUE(InRealTime([] { return In(Scenes::MainMenu); }, 20));
    ui.Frames(2);
}

} // namespace Torvane
