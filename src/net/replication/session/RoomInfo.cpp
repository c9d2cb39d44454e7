/*
 * Builds room descriptions from network data and room requests from the client's presets.
 * FromNetData combines the message with a preset that the caller has already looked up, while
 * ForCreatingRoom turns a preset into the fields of a request.
 */
#include "net/replication/session/RoomInfo.h"

#include "net/transport/protocol/EventKey.h"
#include <fmt/core.h>

namespace Torvane::NetworkApi {

using NetworkBase::EventKey;

// The preset must be the one the message names: its id is stored in place of the id in the data,
// which is not compared here.
RoomInfo RoomInfo::FromNetData(const EventDictionary& data, const RoomPreset& preset) {
    return {
        .roomId = data.Get<int>(EventKey::RoomId),
        .uid = data.Get<int>(EventKey::RoomUid),
        .roomName = data.Get<std::string>(EventKey::RoomName),
        .buildVersion = data.Get<std::string>(EventKey::BuildVersion),
        .mapScene = preset.mapScene,
        .gameMode = preset.gameMode,
        .gameModePresetId = preset.id,
        .delayBeforeStart = data.GetOr<float>(EventKey::StartGameDelay),
        .maxPlayers = data.Get<uint8_t>(EventKey::MaxPlayers),
        .currentPlayers = data.Get<uint8_t>(EventKey::PlayersCount),
        .customParameters = CustomParametersOf(data, EventKey::RoomCustomParameters),
    };
}

// The byte-sized counts print as numbers, maximum first: a room for 5 holding 2 ends in "5/2".
std::string RoomInfo::ToStringFull() const {
    return fmt::format("id: {0}, uid: {1}, name: {2}, build version: {3}, map: {4}, gameMode: {5}, "
                       "gameModePreset: {6}, delay: {7}, max/cur players {8}/{9}",
                       roomId, uid, roomName, buildVersion, EnumName(mapScene), EnumName(gameMode), gameModePresetId,
                       delayBeforeStart, maxPlayers, currentPlayers);
}

// roomId keeps its default of -1, as no room exists yet. Mode and map are narrowed to one byte, so
// enum values must stay within 0 to 255.
RoomParameters RoomParameters::ForCreatingRoom(std::string roomName, uint8_t maxPlayers, float delayBeforeStart,
                                               const RoomPreset& gameModePreset) {
    return {
        .roomName = std::move(roomName),
        .maxPlayers = maxPlayers,
        .delayBeforeStart = delayBeforeStart,
        .gameModeId = uint8_t(gameModePreset.gameMode),
        .gameModePresetId = gameModePreset.id,
        .mapId = uint8_t(gameModePreset.mapScene),
        .locationSize = gameModePreset.mapRect,
    };
}

EventDictionary CustomParametersOf(const EventDictionary& data, ByteKey key) {
    const TaggedValue* value = data.Find(key);
    return value && value->Is<EventDictionary>() ? value->As<EventDictionary>() : EventDictionary();
}

} // namespace Torvane::NetworkApi
