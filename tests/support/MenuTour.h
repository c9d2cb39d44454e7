#pragma once

#include "engine/platform/Setting.h"
#include "net/transport/protocol/EventKey.h"
#include "shell/online/MasterRooms.h"
#include "support/FreePort.h"
#include "support/ScriptedServer.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace Torvane {

// The shipped scenes from Boot on, with a master server that a test scripts: it greets, answers the pause
// handshake and echoes, and lists the rooms that the test gives it.
class MenuTour : public testing::Test {
public:
    // A room as the master server tells of it.
    static EventDictionary Room(int id, const std::string& name, uint8_t players, uint8_t maxPlayers,
                                uint8_t presetId = 100);

protected:
    using Code = NetworkBase::MessageContentCode;

    explicit MenuTour(bool tester = false);
    ~MenuTour() override;

    // Boots into the login screen.
    void Boot();
    // Types into the form and logs in; returns once the main menu stands.
    void LogIn(const std::string& email = "fox@example.com", const std::string& password = "hunter2");
    // Steps until the scene is current and idle.
    [[nodiscard]] bool ReachScene(const std::string& scene, float seconds = 20);
    void ListRooms(std::vector<EventDictionary> rooms);
    // Saves the screen at 16:9, 20:9 and 4:3 as NAME-16x9.png and so on.
    void Shoot(const std::string& name);

    TestWorld world;
    UiDriver ui;
    const int masterPort = FreePort();
    Shared<ScriptedServer> master = MakeShared<ScriptedServer>();

private:
    std::mutex mutex;
    std::vector<EventDictionary> rooms;
};

} // namespace Torvane
