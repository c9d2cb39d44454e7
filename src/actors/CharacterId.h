/*
 * Declares the character identifiers as a named enumeration over one byte.
 */
#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

NAMED_ENUM(CharacterId, uint8_t, Frost, Fire, Earth, Lightning, Poison, Vampiric, Arcane, ArcaneTank);

} // namespace Torvane
