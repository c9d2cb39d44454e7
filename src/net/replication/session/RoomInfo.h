#pragma once

#include "engine/maths/Rect.h"
#include "foundation/ids/GameModeType.h"
#include "foundation/ids/Scenes.h"
#include "net/transport/serialization/TaggedValue.h"
#include <cstdint>
#include <string>

namespace Torvane {
namespace NetworkApi {

// What a room needs to know of a game-mode preset.
struct RoomPreset {
    uint8_t id = 0;
    GameModeType gameMode{};
    Scenes mapScene{};
    Rect mapRect{-250, -250, 500, 500};
};

// The description of an instance room.
struct RoomInfo {
    int roomId = 0;
    int uid = 0;
    std::string roomName;
    std::string buildVersion;
    Scenes mapScene{};
    GameModeType gameMode{};
    uint8_t gameModePresetId = 0;
    float delayBeforeStart = 0; // only in the join reply
    uint8_t maxPlayers = 0;     // one more than its creator asked for
    uint8_t currentPlayers = 0;
    EventDictionary customParameters;

    // Map and mode come from the client's own preset, not from the message.
    static RoomInfo FromNetData(const EventDictionary& data, const RoomPreset& preset);
    std::string ToStringFull() const;
};

// The arguments of a request to create or join a room.
struct RoomParameters {
    int roomId = -1;
    std::string roomName;
    uint8_t maxPlayers = 0;
    float delayBeforeStart = 0;
    uint8_t gameModeId = 0;
    uint8_t gameModePresetId = 0;
    uint8_t mapId = 0;
    Rect locationSize{-250, -250, 500, 500};

    static RoomParameters ForCreatingRoom(std::string roomName, uint8_t maxPlayers, float delayBeforeStart,
                                          const RoomPreset& gameModePreset);
    static RoomParameters ForJoinRoom(int roomId) { return {.roomId = roomId}; }
};

// Anything but a dictionary counts as no parameters.
EventDictionary CustomParametersOf(const EventDictionary& data, ByteKey key);

} // namespace NetworkApi

using NetworkApi::RoomInfo;
using NetworkApi::RoomParameters;
using NetworkApi::RoomPreset;

} // namespace Torvane
