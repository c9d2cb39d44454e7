/*
 * Turns a client's create request into a room's settings, and throws a ProtocolError for a short
 * play area or a measure out of bounds.
 */
#include "server/room/RoomConfig.h"

#include "net/transport/protocol/EventKey.h"
#include "net/transport/protocol/ProtocolError.h"
#include "server/Forward.h"

#include <algorithm>
#include <cmath>

namespace Torvane::InstanceServer {
namespace {

// Seconds and metres within this bound are safe to turn into ticks and cells.
float ReadMeasure(const TaggedValue& value) {
    const float measure = value.To<float>();
    // The comparison is negated so that NaN fails as well: it compares false with everything, and
    // a plain test for more than 1e9 would let it through. Infinity fails too.
    if (!(std::abs(measure) <= 1e9f)) throw ProtocolError("A room cannot have a delay or extent of {0}", measure);
    return measure;
}

} // namespace

RoomConfig RoomConfig::FromCreateRequest(const EventDictionary& data) {
    const TaggedList& area = data[EventKey::PlayArea].As<TaggedList>();
    if (area.size() < 4) throw ProtocolError("A play area needs four numbers");
    // The extra place is added as an int and then capped, so 10 becomes 11, 0 becomes 1, and 255
    // stays 255 instead of wrapping to 0. The room id is left at its default for RoomManager, and
    // the uid for the Room constructor.
    return {.roomName = data.Get<std::string>(EventKey::RoomName),
            .maxPlayers = uint8_t(std::min(data.Get<uint8_t>(EventKey::MaxPlayers) + 1, UINT8_MAX)),
            .mapId = data.Get<uint8_t>(EventKey::Map),
            .gameModeId = data.Get<uint8_t>(EventKey::GameModeType),
            .gameModePresetId = data.Get<uint8_t>(EventKey::GameModePresetId),
            .delayBeforeStart = ReadMeasure(data[EventKey::StartGameDelay]),
            .xMin = ReadMeasure(area[0]),
            .xMax = ReadMeasure(area[1]),
            .yMin = ReadMeasure(area[2]),
            .yMax = ReadMeasure(area[3])};
}

} // namespace Torvane::InstanceServer
