#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// Every spell, turret, finisher and passive item that can cause an impact. The spell catalogue adds its own.
NAMED_ENUM(ImpactDataId, int, Environment = 0, DefaultWeaponMain = 5, Freeze = 7, HugeToss = 8, DefaultWeaponSpell = 10,
           Dash = 13, LightningWave = 29, VampiricGhost = 47, ShiftDash = 49, Medkit = 52, MedkitSmallHeal = 58,
           MedkitHeal = 59, MedkitBigHeal = 60, Mend = 100, StoneSkin = 101, EmberTouch = 102, StaticSpark = 113);

} // namespace Torvane
