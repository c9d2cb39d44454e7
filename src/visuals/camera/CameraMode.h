/*
 * Names the modes that tell camera snap points apart.
 */
#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

NAMED_ENUM(CameraMode, int, FirstPerson, ThirdPerson, KillMode, WinMode, FreeMode, ThirdPersonAlternate,
           ThirePersonMobile, ThirdPersonTopDown);

} // namespace Torvane
