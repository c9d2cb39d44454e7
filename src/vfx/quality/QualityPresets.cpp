/*
 * Writes a preset's values to what renders them: graphics to the current GraphicsQuality, terrain
 * values to one renderer per call.
 */
#include "vfx/quality/QualityPresets.h"

#include "engine/content/Fields.h"
#include "shell/data/GameData.h"
#include "vfx/quality/QualityCustomisationLibrary.h"

namespace Torvane {

void GraphicPreset::Describe(Fields& f) {
    f("vSync", vSync);
    f("shadowQuality", shadowQuality);
    f("shadowDistance", shadowDistance);
    f("softParticles", softParticles);
    f("textureQuality", textureQuality);
    f("shadowCastingMode", shadowCastingMode);
    f("skinWeights", skinWeights);
}

void GraphicPreset::SetGraphics() const {
    GraphicsQuality& quality = GraphicsQuality::Current();
    // Goes through GameData, so a current profile has to exist whichever level's preset this is
    // called on.
    quality.bonesPerVertex = GameData::Current()->GetCurrentQualityProfile()->graphicPreset.skinWeights;
    quality.verticalBlanks = GetVsyncInt();
    quality.shadows = shadowQuality;
    quality.shadowDistance = shadowDistance;
    // Shadow resolution and cascades are the same on every level; only shadow type and distance
    // vary.
    quality.shadowResolution = ShadowResolution::VeryHigh;
    // Compared by name, because `on` comes first in its enum and counts as 0: a plain cast to bool
    // would invert it.
    quality.softParticles = softParticles == SoftParticleState::on;
    // The enum's order is the number of levels skipped: Full_Res skips 0, Quarter_Res skips 2 and
    // so halves the size twice.
    quality.skippedTextureLevels = GetTextureQualityInt();
    quality.shadowCascades = 4;
}

void TerrainPreset::Describe(Fields& f) {
    TerrainDetail::Describe(f);
    f("castShadows", castShadows);
}

void TerrainPreset::SetUpTerrain(TerrainRenderer& terrain) const {
    // Takes only the TerrainDetail part of this preset, so castShadows has to be set separately.
    terrain.detail = *this;
    terrain.castShadows = castShadows;
}

} // namespace Torvane
