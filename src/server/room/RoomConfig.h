#pragma once

#include "net/transport/serialization/TaggedValue.h"

#include <cstdint>
#include <string>

namespace Torvane::InstanceServer {

struct RoomConfig {
    int roomId = -1;
    int uid = 0;
    std::string roomName;
    // One more than was asked for: the master client takes a place.
    uint8_t maxPlayers = 0;
    // The id of the latest player to join.
    uint8_t playersCounter = 0;
    uint8_t mapId = 0, gameModeId = 0, gameModePresetId = 0;
    std::string buildVersion;
    // Seconds from the ready step to the start of the game.
    float delayBeforeStart = 0;
    // The map's extent along world X and world Z.
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;

    static RoomConfig FromCreateRequest(const EventDictionary& data);
};

} // namespace Torvane::InstanceServer
