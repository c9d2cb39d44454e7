#pragma once

#include "engine/core/Enum.h"

#include <cstdint>

namespace Torvane {

// The kinds of full-screen veil over the battle view.
NAMED_ENUM(EnvironmentCameraFilterType, int32_t, DamageZone, Snow, Desert, Dark, Swamp);

} // namespace Torvane
