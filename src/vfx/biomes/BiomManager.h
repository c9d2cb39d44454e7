#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Color.h"
#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "vfx/filters/EnvironmentCameraFilterType.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvane {

class CameraController;

NAMED_ENUM(Biom, int32_t, Plains, Forest, Desert, Mountains, Swampland, DarkForest);

// How the scene looks while the local player stands in one biome.
struct BiomSetting {
    Biom biom = Biom::Plains;
    bool enableFog = true;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogNear = 300, fogFar = 500;
    Color sunColor = Colors::White;
    float sunIntensity = 1;
    bool useColor = false; // a flat ambient colour instead of the sky's light
    Color ambientColor = Colors::Grey;
    Color skyboxColor = Colors::Grey;
    float skyboxIntensity = 1;

    void Describe(Fields& f);
};

// The battle scene's atmosphere, which follows the local player from biome to biome: fog, sun, ambient light and
// sky blend toward the biome's setting over `transitionDuration`.
class BiomManager : public Component {
public:
    Biom defaultBiom = Biom::Plains;
    float transitionDuration = 1;
    float transitionBoolThreshold = 0.5f; // the point of a change at which the fog switches on or off
    std::vector<BiomSetting> bioms;
    std::string skyboxColorName = "_Color", skyboxIntensityName = "_Brightness";
    float bias = 0.05f, normalBias = 0.4f, nearPlane = 0.2f; // the sun's shadows

    void Describe(Fields& f) override;

    void SetBiom(Biom biom);
    void ResetBiom() { SetBiom(defaultBiom); }

    Biom CurrentBiom() const { return currentBiom; }
    bool IsChanging() const { return isChanging; }
    // The screen veil that belongs to a biome, if it has one.
    static std::optional<EnvironmentCameraFilterType> VeilOf(Biom biom);
    // Lays the current biome's veil over the local HUD, unless the damage zone's warning lies there.
    void ShowVeil() const;

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;
    void WhenDestroyed() override;

    void OnCameraAdded(Ref<CameraController> controller);
    const BiomSetting* Setting() const;
    void ApplyBiom();
    void BlendStep();

    PropertyId skyboxColorId, skyboxIntensityId;
    Biom currentBiom = Biom::Plains;
    bool isChanging = false;
    float transitionTime = 0;
};

} // namespace Torvane
