#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// How rare an item is. The numbers 0 to 3 are also the levels of the spells that spell items carry. `Any` marks a
// template of every rarity in rarity draws; `None` is no rarity at all.
NAMED_ENUM(ItemRarity, int, Common = 0, Rare = 1, Epic = 2, Legendary = 3, Any = 666, None = 667);

} // namespace Torvane
