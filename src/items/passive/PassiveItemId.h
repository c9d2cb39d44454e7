#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// The kinds of passive items, and the slot type that each kind is worn in.
NAMED_ENUM(PassiveItemId, int, PassiveItemShield = 0, PassiveHpBoost = 1, PassiveItemSpeedBoost = 2);
NAMED_ENUM(PassiveItemType, int, Bracelet = 0, Amulet = 1, Ring = 2);

} // namespace Torvane
