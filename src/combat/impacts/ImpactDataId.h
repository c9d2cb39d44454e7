#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// Every spell, turret, finisher and passive item that can cause an impact. The spell catalogue adds its own.
NAMED_ENUM(ImpactDataId, int, Environment = 0, DefaultWeaponMain = 5, Freeze = 7, HugeToss = 8, DefaultWeaponSpell = 10,
           Dash = 13, LightningWave = 29, VampiricGhost = 47, ShiftDash = 49, Medkit = 52, MedkitHealLight = 58,
           MedkitHealNormal = 59, MedkitHealHuge = 60, Mend = 100, StoneSkin = 101, EmberTouch = 102, StaticSpark = 113,
           RimeVolley = 140, WinterPack = 141, KindledFlame = 142, Inferno = 143, BoulderToss = 144, StoneRing = 145,
           SparkBarrage = 146, Thunderstorm = 147, VenomWave = 148, BlightMire = 149, BloodBolt = 150, BatSwarm = 151,
           ArcaneOrb = 152, RuneBurst = 153, ShieldSlam = 154, FaultLine = 155, Blink = 156, GroveWard = 157,
           SpringPad = 158, WindWall = 159, Aegis = 160, Cleanse = 161, SecondWind = 162, FrostShard = 110,
           EmberBolt = 111, PebbleShot = 112, VenomSpit = 114, BloodDart = 115, ArcaneBolt = 116, DarkOrb = 117,
           FrostLance = 120, FlameGrenade = 121, Wildfire = 122, RuneMine = 123, ScrollFireball = 130,
           ScrollLightning = 131, ScrollVenomWave = 132, ScrollHealing = 133, ScrollHaste = 134, ScrollWarding = 135,
           TurretBolt = 118, PassiveItemShield = 170, PassiveHpBoost = 171, PassiveItemSpeedBoost = 172,
           FatalityBlackhole = 180, FatalityBlackhole2 = 181, FatalityLightning = 182);

} // namespace Torvane
