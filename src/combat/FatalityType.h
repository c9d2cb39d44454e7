/*
 * Names the kinds of fatality, stored in a single unsigned byte.
 */
#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

NAMED_ENUM(FatalityType, uint8_t, Blackhole, Blackhole2, Lighting);

} // namespace Torvane
