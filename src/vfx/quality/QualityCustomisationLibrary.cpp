/*
 * Converts a quality level between its stored presets and the flat QualityPreset that the settings
 * screen edits. GetQualityData and SetQualityData mirror each other, with enums travelling as
 * plain ints, so a field added to one has to be added to the other. Neither touches the renderer:
 * an edit shows once ApplySettings runs.
 */
#include "vfx/quality/QualityCustomisationLibrary.h"

#include "engine/content/Fields.h"
#include "visuals/camera/CameraController.h"

namespace Torvane {

REGISTER(QualityCustomisationLibrary);

void QualityCustomisationLibrary::Describe(Fields& f) {
    f("terrainPreset", terrainPreset);
    f("mouseSensivity", mouseSensivity);
    f("graphicPreset", graphicPreset);
}

void QualityCustomisationLibrary::SetUpCamera(CameraCustomisation& camera) const { camera.SetUpCamera(cameraPreset); }

// The two fields not named here stay at 0, so this result differs under == from a preset that has
// them set.
QualityPreset QualityCustomisationLibrary::GetQualityData() const {
    return {.mouseSensivity = mouseSensivity,
            .vSync = graphicPreset.GetVsyncInt(),
            .shadowQuality = graphicPreset.GetShadowQualityInt(),
            .shadowDistance = graphicPreset.shadowDistance,
            .softParticles = graphicPreset.GetSoftParticleInt(),
            .textureQuality = graphicPreset.GetTextureQualityInt()};
}

// Skin weights, the shadow casting mode and the terrain keep their values, since QualityPreset has
// no field for them.
void QualityCustomisationLibrary::SetQualityData(const QualityPreset& data) {
    mouseSensivity = data.mouseSensivity;
    graphicPreset.vSync = Vsync(data.vSync);
    graphicPreset.shadowQuality = ShadowQuality(data.shadowQuality);
    graphicPreset.shadowDistance = data.shadowDistance;
    graphicPreset.softParticles = SoftParticleState(data.softParticles);
    graphicPreset.textureQuality = TextureQuality(data.textureQuality);
}

} // namespace Torvane
