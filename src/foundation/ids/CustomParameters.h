#pragma once

#include <cstdint>

namespace Torvane {

// The keys of a player's custom parameters, and of a bot's spawn parameters.
enum class PlayerCustomParameter : uint8_t { Preset = 0, IsBot = 55, SkinId = 228, CharacterId = 229 };

enum class RoomCustomParameter : uint8_t {
    AbilityPresetIndex = 0, // int32
    SquadLimit = 3,         // byte
};

} // namespace Torvane
