#pragma once

#include "foundation/ids/Scenes.h"
#include "support/Scenario.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <functional>
#include <string>

namespace Torvane {

// The services of a scenario on loopback, at ports that are the same in every one of its processes.
struct LoopbackServices {
    explicit LoopbackServices(Scenario& scenario)
        : scenario(scenario), masterPort(scenario.Port()), managerPort(scenario.Port()), settingsPort(scenario.Port()) {
    }

    // Writes the settings file that tells every process where the services are, `name` in the test's folder, with
    // `options` as more lines of it, and the settings document that the services serve to the games and the
    // instances. Returns the file's path.
    std::string WriteConfig(const std::string& name, const std::string& document,
                            const std::string& options = "") const;
    // For the director: starts them with that file, and returns once they are ready.
    void StartServices(const std::string& config);

    Scenario& scenario;
    const int masterPort, managerPort, settingsPort;
};

// The services of a tour, whose players' games read the same settings file.
struct TourServices : LoopbackServices {
    using LoopbackServices::LoopbackServices;

    // `moreSettings` are more lines of every process's settings; the settings document that the games and the
    // instances fetch is `remote`. Signals the file's path as "config", and returns once the services are ready.
    void Start(const std::string& moreSettings = "", const std::string& remote = "[]");
};

// A game with its screens, windowless, that a tour's script drives by keys and taps from the login screen on, against
// the tour's services.
struct TourGame {
    explicit TourGame(Scenario& tour);
    // As when the window closes.
    ~TourGame();

    static bool In(Scenes scene);
    // The services keep real time, so this world keeps pace with it while it waits for them; `beforeEachStep` is the
    // script's move in each frame.
    bool InRealTime(const std::function<bool()>& condition, double seconds,
                    const std::function<void()>& beforeEachStep = nullptr);
    // Types the address into the login screen and logs in; returns once the main menu stands.
    void LogIn(const std::string& email);

    TestWorld world;
    UiDriver ui;
};

} // namespace Torvane
