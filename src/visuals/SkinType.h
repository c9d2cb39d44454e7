#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

NAMED_ENUM(SkinType, uint8_t, DefaultMan, WizardAltColor0, WizardAltColor1, WizardAltColor2, WizardAltColor3,
           WizardAltColor4, WizardAltColor5, WizardAltColor6, WizardAltColor7, ModularDude0, ModularDude1, ModularDude2,
           ModularOld0, ModularOld1, ModularOld2, ModularYoung0, ModularYoung1, ModularYoung2, ModularYoung3);

} // namespace Torvane
