#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// The physics layers. content/layers.json gives content the same names.
NAMED_ENUM(Layer, int, Default, TransparentFx, IgnoreRaycast, Water = 4, Ui, Surface = 8, MinimapIcon,
           BloomMobileEffect, Player, Environment, Projectile, Enemy, SpawnableObject, DamageDetector, Screen, Skin,
           KillCam, Items, DeathBot, Antimatter, Terrain, XRayCamera, OtherEffect, NetworkCulloff = 31);

} // namespace Torvane
