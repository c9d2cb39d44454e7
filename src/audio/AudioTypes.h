#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// The kinds of sound, each of which has its settings in the library. Custom uses the request's own.
NAMED_ENUM(AudioType, int, Custom, CastProjectile, Explosion, LoopProjectile, EffectSpell, SelfCast, SelfEffect,
           Instant, Chargeable, Enduring, WorkTimeEffect, WorkOutEffect, WorkStartEffect, UI, Footstep, EnemyFootstep,
           SlowLoop, Hit, DamageZone, Chest, Death, AirDrop, SimpleCast, FireBallCast, Overload, FreezeExplosion,
           Background, SimpleAttackExplosion, ChestLoop, SilentGrassLoopSound, LoudGrassLoopSound, WindSilentLoopSound,
           WindLoudLoopSound, CrowLoopSound, BirtsTweetLoopSound, SilentWaterLoopSound, LoudWaterLoopSound,
           TressCrackLoopSound, WindLoopWhistling, LeavesSilentLoopSound, LeavesLoudLoopSound, SilenceUi,
           EnemyCastProjectile, EnemyExplosion, EnemyLoopProjectile, EnemySimpleCast, EnemyChargeable,
           EnemySimpleAttackExplosion, EnemyEnduring, EnemyWorkTimeEffect, EnemyWorkOutEffect, EnemyWorkStartEffect,
           EnemyFireBallCast, EnemySlowLoop, EnemyFreezeExplosion, EnemyEffectSpell, EnemySelfCast, EnemySelfEffect);

// How a sound fades with distance.
NAMED_ENUM(AudioMode, int, Linear, Custom, FootStep);

// What ends a looped sound that follows its parent.
NAMED_ENUM(LoopSoundLifetimeMode, int, LinkToParent, LinkToLifeTimeValue, LinkToParentAndLifeTimeValue,
           LinkToPoolableObject);

NAMED_ENUM(AudioTriggerType, int, Born, Died, Random, Trigger);

// The interface's sounds.
NAMED_ENUM(AudioFxType, int, AirDropSpawn);

} // namespace Torvane
