#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// The skins by identity: the first and the elements' mages stand alone, the rest are variants of one model.
NAMED_ENUM(SkinType, uint8_t, DefaultMan, WizardAltColor0, WizardAltColor1, WizardAltColor2, FrostMage, FireMage,
           EarthMage, LightningMage, PoisonMage, ModularDude0, ModularDude1, ModularDude2, ModularOld0, ModularOld1,
           ModularOld2, ModularYoung0, ModularYoung1, ModularYoung2, ModularYoung3);

} // namespace Torvane
