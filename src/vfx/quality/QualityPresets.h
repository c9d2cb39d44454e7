#pragma once

#include "engine/core/Enum.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/terrain/TerrainRenderer.h"

namespace Torvane {

class Fields;

// A quality level as the settings screen reads and edits it.
struct QualityPreset {
    int antialiasingPreset = 0, blurSampleCount = 0; // shown, but neither kept nor applied
    float mouseSensivity = 1;
    int vSync = 0, shadowQuality = 0;
    float shadowDistance = 0;
    int softParticles = 0, textureQuality = 0;

    void SetMouseSettings(float sensitivity) { mouseSensivity = sensitivity; }
    bool operator==(const QualityPreset&) const = default;
};

NAMED_ENUM(Vsync, int, Off, Every_V_Blank, Every_second_V_Blank);
NAMED_ENUM(SoftParticleState, int, on, of);
NAMED_ENUM(TextureQuality, int, Full_Res, Half_Res, Quarter_Res, Eight_Res);

struct GraphicPreset {
    Vsync vSync = Vsync::Every_V_Blank;
    ShadowQuality shadowQuality = ShadowQuality::Soft;
    float shadowDistance = 45;
    SoftParticleState softParticles = SoftParticleState::on;
    TextureQuality textureQuality = TextureQuality::Full_Res;
    ShadowCasting shadowCastingMode = ShadowCasting::On; // not applied
    BonesPerVertex skinWeights = BonesPerVertex::Four;

    void Describe(Fields& f);

    int GetVsyncInt() const { return int(vSync); }
    int GetShadowQualityInt() const { return int(shadowQuality); }
    int GetSoftParticleInt() const { return int(softParticles); }
    int GetTextureQualityInt() const { return int(textureQuality); }

    // The skin weights come from the level that the user has selected, not from this preset.
    void SetGraphics() const;
};

struct TerrainPreset : TerrainDetail {
    ShadowCasting castShadows = ShadowCasting::On;

    void Describe(Fields& f);
    void SetUpTerrain(TerrainRenderer& terrain) const;
};

// Cameras have no quality settings of their own.
struct CameraPreset {
    int GetFxaaInt() const { return 0; }
    void SetUpPreset(const QualityPreset&) {}
};

} // namespace Torvane
