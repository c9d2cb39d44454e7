/*
 * Numbers weapons and utility weapons; None is 666 in both, so a zeroed value means FireBallWeapon
 * or Heal, not None.
 */
#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

NAMED_ENUM(WeaponType, int, FireBallWeapon, FreezeWeapon, StoneShotWeapon, SimpleAttackWeapon, PoisonWeapon,
           DarkShotWeapon, Weapon1, Weapon2, Weapon3, Weapon4, SimpleAttackAlternative, EthernalFireWeapon, None = 666);

NAMED_ENUM(WeaponUtilType, int, Heal, Test1, Test2, HealingWard, MagicFireTurret, MagicFrostTurret, MagicSimpleTurret,
           None = 666);

} // namespace Torvane
