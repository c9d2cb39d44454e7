#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Torvane::InstanceServer {

// Brings a launched instance up step by step, from its own server to a room that is ready for players, and closes
// it when the room stays empty. It shares its object with the server's settings, which keep it across scenes.
class ServerApplicationStarter : public Component {
public:
    static constexpr std::string_view RoomNametag = "[GameInstanceServer]";
    // The launcher clears it; a scene started without a launch skips the master and the manager.
    static inline bool launchInDebugMode = true;

    void Describe(Fields& f) override;

    // Starts the orderly shutdown, for the debug tools.
    static void ShutDownInstanceServer();
    void CreateInstanceServerRoom();

    void StartListenRoomTimeouts();
    // The players that count as none: the instance's own client on a dedicated server.
    int GetPlayersCountForEmptyRoomTimeout() const;
    void StartEmptyRoomTimeout();
    void StopEmptyRoomTimeout();

private:
    void WhenStarted() override;
    void WhenDestroyed() override;

    Routine LaunchInstance(bool debugMode);
    Routine EmptyRoomTimeout();
    Routine ShutDown();
    int PlayersCount() const;
    void OnPlayerJoin();
    void OnPlayerLeave();
    void Note(std::string_view text) const;
    void Warn(std::string_view text) const;

    Color debugLogColor{1, 0, 0.36f, 1};
    RoutineHandle emptyRoomTimeoutRoutine;
    float timeoutTimeLeft = 0;
};

} // namespace Torvane::InstanceServer
