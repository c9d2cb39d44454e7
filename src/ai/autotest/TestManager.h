#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WorldSystem.h"
#include "shell/online/MasterRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane {

class ActorBehaviourEmulator;

// The unattended test driver: started from the command line, it logs in, finds or makes a test room on the master
// server, enters the match, and then plays it at random through the local player's own inputs, for as long as the
// process runs. An outside launcher learns through a named signal that the game loop has begun.
class TestManager : public WorldSystem {
public:
    static constexpr const char* TestRoomNametag = "[AutoTest]";

    std::string mapName;
    uint8_t gameMode = 0;
    Ref<ActorBehaviourEmulator> behaviourEmulator;
    std::vector<AvailableRoomInfo> availableRooms;
    bool freeRoomFounded = false;

    static TestManager& Current();

    // Looks for "LaunchAutoTest" on the command line, and starts the test when it is there.
    static void LaunchAutoTest();
    // The master server's address and port, map, mode and most players after the argument that holds
    // "LaunchAutoTest"; the program's path comes first. False, with a line in the log, when the test cannot start.
    static bool ReadCommandLineArgs(const std::vector<std::string>& arguments);
    static void StartNetworkTest();
};

// Starts the test from a scene, once the remote settings have loaded, in a team match in a zone for 32.
class AutoTestLauncher : public Component {
private:
    void WhenStarted() override;
    void OnRemoteSettingsLoaded();
};

} // namespace Torvane
