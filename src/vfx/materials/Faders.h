#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Color.h"
#include "engine/maths/Curve.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Torvane {

class CameraController;
class DecalProjector;
class Material;
class PlayerController;
class PropertyInstancerBase;
class Renderer;

NAMED_ENUM(CharacterFadeMode, int32_t, None, FadeIn, FadeOut);
NAMED_ENUM(FaderFadeMode, uint8_t, FadeIn, FadeOut);

// Drives a material value by the object's distance to the camera: 1 near, 0 far, linear in the squared distance.
class CameraFader : public Component {
public:
    Ref<PropertyInstancerBase> property;
    float minSqrRange = 25, maxSqrRange = 100;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnCameraAdded(Ref<CameraController> controller);

    Ref<Transform> targetCamera, cachedTransform;
};

// Fades its object out while the local player stands inside its trigger volume, and back in when he leaves.
class CharacterFader : public Component, public TriggerListener {
public:
    using FadeMode = CharacterFadeMode;

    Ref<PropertyInstancerBase> property;
    float fadeInDuration = 0.3f, fadeOutDuration = 0.3f;
    Curve fadeInCurve = Curve::Linear(0, 0, 1, 1), fadeOutCurve = Curve::Linear(0, 1, 1, 0);

    void Describe(Fields& f) override;
    FadeMode CurrentFade() const { return currentFade; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void StartFade(FadeMode fade);
    const Curve& CurveOf(FadeMode fade) const { return fade == FadeMode::FadeIn ? fadeInCurve : fadeOutCurve; }
    float DurationOf(FadeMode fade) const { return fade == FadeMode::FadeIn ? fadeInDuration : fadeOutDuration; }

    Ref<Transform> localPlayer, cachedTransform;
    FadeMode currentFade = FadeMode::None;
    float fadeTime = 0;
};

// A fade that plays once, a short while after its object is enabled, on its renderers' and decals' materials.
class FaderBase : public Component {
public:
    using FadeMode = FaderFadeMode;

    FadeMode mode = FadeMode::FadeIn;
    std::vector<Ref<DecalProjector>> projectors;
    std::vector<Ref<Renderer>> renderers;
    float fadeDelayTime = 0.7f, speedFade = 5;

    void Describe(Fields& f) override;
    bool IsFading() const { return bool(fadeRoutine); }

protected:
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    // Shows where the fade begins.
    virtual void Init() = 0;
    // Shows how far it has come.
    virtual void Apply() = 0;
    virtual Routine FadeInRoutine() = 0;
    virtual Routine FadeOutRoutine() = 0;
    Routine DelayRoutine();
    void Restart();
    // The materials of the projectors, then of the renderers, each its own copy.
    std::vector<Ref<Material>> Materials();

    RoutineHandle fadeRoutine;
};

// Fades the colour of its materials between two colours.
class ColorFader : public FaderBase {
public:
    Color startColor = Colors::Red, endColor = Colors::Green;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void Init() override;
    void Apply() override;
    Routine FadeInRoutine() override;
    Routine FadeOutRoutine() override;

    float currentInterpolator = 0;
};

// Fades one float of its materials, by default the alpha cut-off, between two values.
class VariableFader : public FaderBase {
public:
    float minValue = 0.35f, maxValue = 1;
    std::string targetVariable = "_Cutoff";

    void Describe(Fields& f) override;
    float CurrentValue() const { return currentValue; }

private:
    void Init() override;
    void Apply() override;
    Routine FadeInRoutine() override;
    Routine FadeOutRoutine() override;

    float currentValue = 0;
};

} // namespace Torvane
