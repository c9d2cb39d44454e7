#pragma once

#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace Torvane {

class Chest;
class ChestMaterialFadeOut;
class Light;
class LoDGroup;
class ParticleEmitter;

// Dims a chest once it is opened, on every peer that sees it open: its sparkles stop, its lights fade to nothing over
// `lightFadeTime` and its glow goes out.
class ChestFadeOut : public Component {
public:
    std::vector<Ref<ParticleEmitter>> particleSystems;
    std::vector<Ref<LoDGroup>> lods;
    float lightFadeTime = 1;
    Ref<ChestMaterialFadeOut> fadeOut;
    // Present, it is filled with every light on the object and below it; absent, no light fades.
    std::optional<std::vector<Ref<Light>>> lights;

    void Describe(Fields& f) override;

    bool IsFadingLights() const { return bool(lightFade); }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnOpen(Ref<Chest> opened);
    Routine FadeLights();

    Ref<Chest> chest;
    std::vector<float> intensities;
    RoutineHandle lightFade;
};

} // namespace Torvane
