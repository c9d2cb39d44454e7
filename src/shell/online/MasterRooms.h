#pragma once

#include "foundation/ids/GameModeType.h"
#include "foundation/ids/Scenes.h"
#include "net/transport/serialization/TaggedValue.h"

#include <string>

namespace Torvane {

// A room as the master server describes it.
struct AvailableRoomInfo {
    int roomId = 0, uid = 0;
    std::string roomName, buildVersion;
    Scenes mapScene{};
    GameModeType gameMode{};
    uint8_t gameModePresetId = 0, maxPlayers = 0, currentPlayers = 0;

    // Map and mode come from this client's own preset. Throws `ProtocolError`, also for an unknown preset.
    static AvailableRoomInfo FromNetData(const EventDictionary& data);
};

// The master's room that this client is in, and where its instance runs.
struct InstanceRoomInfo : AvailableRoomInfo {
    bool roomIsJoined = false;
    int playerNetId = 0;
    bool instanceIsLaunched = false;
    std::string instanceGuid, instanceAddress;
    int instancePort = 0;

    bool IsReadyConnectToInstance() const { return roomIsJoined && instanceIsLaunched; }
};

} // namespace Torvane
