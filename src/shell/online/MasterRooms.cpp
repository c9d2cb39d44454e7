/*
 * Builds a room description from the master's event data. The data names a preset by id, and the
 * matching entry in this client's game mode library supplies map and mode, so the game data must
 * exist before a room is read. An unknown id throws before the room is built, so no partly filled
 * one reaches the caller.
 */
#include "shell/online/MasterRooms.h"

#include "match/presets/GameModeLibrary.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/protocol/ProtocolError.h"
#include "shell/data/GameData.h"

namespace Torvane {

AvailableRoomInfo AvailableRoomInfo::FromNetData(const EventDictionary& data) {
    using NetworkBase::EventKey;
    const Ref<GameModePreset> preset =
        GameData::Current()->gameModeLibrary->FindGameModePreset(data.Get<uint8_t>(EventKey::GameModePresetId));
    if (!preset) throw NetworkBase::ProtocolError("The room's game mode preset is unknown");
    return {.roomId = data.Get<int>(EventKey::RoomId),
            .uid = data.Get<int>(EventKey::RoomUid),
            .roomName = data.Get<std::string>(EventKey::RoomName),
            .buildVersion = data.Get<std::string>(EventKey::BuildVersion),
            .mapScene = preset->mapInfo.mapScene,
            .gameMode = preset->gameModeType,
            .gameModePresetId = preset->id,
            .maxPlayers = data.Get<uint8_t>(EventKey::MaxPlayers),
            .currentPlayers = data.Get<uint8_t>(EventKey::PlayersCount)};
}

} // namespace Torvane
