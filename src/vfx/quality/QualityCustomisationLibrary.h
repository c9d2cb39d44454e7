/*
 * Holds one quality level as an asset and hands each part of it to its own target: the graphics to
 * the global quality settings, the terrain and camera presets to the objects passed in.
 */
#pragma once

#include "engine/content/Asset.h"
#include "vfx/quality/QualityPresets.h"

namespace Torvane {

class CameraCustomisation;

// One quality level. Changes to it last until the game is closed.
class QualityCustomisationLibrary : public Asset {
public:
    TerrainPreset terrainPreset;
    CameraPreset cameraPreset;
    float mouseSensivity = 1;
    GraphicPreset graphicPreset;

    void Describe(Fields& f) override;

    // Covers the graphics alone; terrains and cameras need their own calls.
    void ApplySettings() const { SetUpGraphic(); }
    void SetUpGraphic() const { graphicPreset.SetGraphics(); }
    void SetUpTerrain(TerrainRenderer& terrain) const { terrainPreset.SetUpTerrain(terrain); }
    void SetUpCamera(CameraCustomisation& camera) const;

    QualityPreset GetQualityData() const;
    void SetQualityData(const QualityPreset& data);
    // The terrain is not part of QualityPreset, so SetQualityData cannot carry it over; this does.
    void SetTerrainSettings(const QualityCustomisationLibrary& other) { terrainPreset = other.terrainPreset; }
};

} // namespace Torvane
