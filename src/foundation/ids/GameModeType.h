/*
 * Declares the game modes as a named enumeration of one byte each.
 */
#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

NAMED_ENUM(GameModeType, uint8_t, Debug, BattleRoyale, Deathmatch, TeamDeathmatch, TeamBattleRoyale, CaptureThePoint,
           KingOfTheHill, TeamDeathmatchZone);

} // namespace Torvane
