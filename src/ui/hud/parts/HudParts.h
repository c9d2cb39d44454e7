#pragma once

#include "engine/maths/Gradient.h"
#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"

#include <vector>

namespace Torvane {

class Graphic;
class Label;

// Shows a set of labels exactly while it is enabled.
class ConnectedTextController : public Component {
public:
    std::vector<Ref<Label>> legacyTexts, meshTexts;

    void Describe(Fields& f) override;

private:
    void WhenEnabled() override { SetAlpha(1); }
    void WhenDisabled() override { SetAlpha(0); }
    void SetAlpha(float alpha);
};

NAMED_ENUM(FadeMode, int, None = 0, FadeIn = 1, FadeOut = 2);

// Plays a fade-in or fade-out gradient on a UI element and tells when it is done.
class CanvasRendererColorFade : public Component {
public:
    Ref<Graphic> targetGraphic;
    float inDuration = 0.5f, outDuration = 0.5f;
    Gradient fadeIn, fadeOut;
    float time = 0;
    Event<FadeMode> onStateComplete;

    void Describe(Fields& f) override;

    FadeMode State() const { return state; }
    void SetState(FadeMode value);

private:
    void WhenCreated() override;
    void Update() override;
    void Complete(FadeMode finished);

    FadeMode state = FadeMode::None;
};

// A HUD element that keeps a direction to look in and a camera; it does nothing of its own each frame.
class Billboard : public Component, public IUpdateable {
public:
    Vector3 lookDirection;
    Ref<Transform> transform;
    Ref<Transform> camera;

    void Describe(Fields& f) override;
    void OnValidate() override { transform = GetTransform(); }
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override {}
};

} // namespace Torvane
