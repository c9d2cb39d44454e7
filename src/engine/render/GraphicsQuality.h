#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

NAMED_ENUM(ShadowQuality, int, Off, Hard, Soft);
NAMED_ENUM(ShadowResolution, int, Low, Medium, High, VeryHigh);
NAMED_ENUM(ShadowCasting, int, Off, On, TwoSided, ShadowsOnly);
NAMED_ENUM(BonesPerVertex, int, One = 1, Two = 2, Four = 4);

// The world's trade between looks and speed. Changes show from the next frame.
struct GraphicsQuality {
    int verticalBlanks = 1; // to wait for each frame
    ShadowQuality shadows = ShadowQuality::Soft;
    float shadowDistance = 45;
    ShadowResolution shadowResolution = ShadowResolution::VeryHigh;
    int shadowCascades = 2; // with more than one, what never moves also casts coarse shadows far beyond the distance
    bool softParticles = true;
    int skippedTextureLevels = 0; // each halves the pictures of materials; the interface stays sharp
    BonesPerVertex bonesPerVertex = BonesPerVertex::Four;

    static GraphicsQuality& Current();
};

} // namespace Torvane
