/*
 * Numbers the animations for a spell's preparation and execution stages. The two enums run in
 * parallel: a spell's _P and _E entries share one value, as with Ground_P and Ground_E at 15, so
 * an entry added to one needs its counterpart at the same place in the other.
 */
#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// The animation of a spell's stage, as the integer the animator's "spellId" gets; the names are the clips'.
NAMED_ENUM(SpellPreparationAnimation, int, None, Cast_Swipe_P, Cast_TwoHandDown_P, Cast_OneHandUp_P,
           Cast_AroundTwoHandForward_P, Cast_Hit_P, Cast_Run_P, Cast_TwoHandForward_P, Cast_Block_P, Cast_TwoHandUp,
           Cast_TwoHandForward, Cast_Splash, Cast_SplashCasted, FatalityCast, Runa_P, Ground_P, FireBall_Left_P,
           FireBall_Right_P, Buff_P, Teleport_P, ShiftDash_P, Stone_Shot_P, MedkitSmall_P, MedkitBig_P, FireHand_P,
           LightingRain_P, Proxy, StoneSpikes_P, FireWave_P, HugeToss_P, LightingShot_P, LightingWave_P,
           LightingStatic_P, StoneFist_P, Swamp_P, Bat_P, Wolf_P, FireArrowRain_P, FireHand_P_V2, StaffAtatck_P);

// Runa_E is set to 14 because the preparation entries 9 to 13, Cast_TwoHandUp to FatalityCast,
// have no execution counterpart; without it, every later pair would be off by five.
NAMED_ENUM(SpellExecutionAnimation, int, None, Cast_Swipe_E, Cast_TwoHandDown_E, Cast_OneHandUp_E,
           Cast_AroundTwoHandForward_E, Cast_Hit_E, Cast_Run_E, Cast_TwoHandForward_E, Cast_Block_E, Runa_E = 14,
           Ground_E, FireBall_Left_E, FireBall_Right_E, Buff_E, Teleport_E, ShiftDash_E, Stone_Shot_E, MedkitSmall_E,
           MedkitBig_E, FireHand_E, LightingRain_E, Proxy, StoneSpikes_E, FireWave_E, HugeToss_E, LightingShot_E,
           LightingWave_E, LightingStatic_E, StoneFist_E, Swamp_E, Bat_E, Wolf_E, FireArrowRain_E, FireHand_E_V2,
           StaffAtatck_E);

} // namespace Torvane
