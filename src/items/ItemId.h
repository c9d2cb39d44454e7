#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// Every kind of item. The blocks group the kinds; within the passive block the offset from 4000 is the level. An
// empty stack reports `MoneyItem`.
NAMED_ENUM(ItemId, int, MoneyItem = 0, CommonSpellItem = 1101, RareSpellItem = 1102, EpicSpellItem = 1103,
           LegendarySpellItem = 1104, SmallPotion = 2000, MediumPotion = 2001, HugePotion = 2002, FlairScroll = 3000,
           TeleportScroll = 3001, InvisibilityScroll = 3002, HealingWardScroll = 3003, WaterSplashScroll = 3004,
           InvisibleBushScroll = 3005, CommonPassiveItem = 4000, RarePassiveItem = 4001, EpicPassiveItem = 4002,
           LegendaryPassiveItem = 4003);

// The categories of items. Potions are `Consumable`, the group that shares the medkit cooldown of the belt.
NAMED_ENUM(ItemType, int, Consumable = 0, Permanent = 1, SpellItem = 2, Scroll = 3, PassiveItem = 4);

} // namespace Torvane
