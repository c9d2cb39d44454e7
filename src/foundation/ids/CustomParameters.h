#pragma once

#include <cstdint>

namespace Torvane {

// The key of a player's custom parameters.
enum class PlayerCustomParameter : uint8_t { Preset = 0 };

// The keys of an actor's instantiate parameters, which the bot spawner writes. The name is drawn once, by the bot's
// owner, so that every peer shows the same.
enum class ActorSpawnParameter : uint8_t { IsBot = 55, SkinId = 228, CharacterId = 229, Nickname = 230 };

enum class RoomCustomParameter : uint8_t {
    AbilityPresetIndex = 0, // int32
    SquadLimit = 3,         // byte
};

} // namespace Torvane
