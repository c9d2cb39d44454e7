#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Curve.h"
#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Torvane {

class Projectile;
class Renderer;
class VfxEffect;

NAMED_ENUM(FadeInOutBaseFadeState, int32_t, None, FadeIn, FadeOut);

// A fade on demand: armed, it plays its phase's curve over the phase's length on its targets, then rests. Disabled,
// it arms its fade-in, so that a pooled object fades in again on its next use. Client only.
class FadeInOutBase : public Component {
public:
    using FadeState = FadeInOutBaseFadeState;

    float inDuration = 0.25f, outDuration = 0.25f;
    Curve inCurve = Curve::Linear(0, 0, 1, 1), outCurve = Curve::Linear(0, 1, 1, 0);

    void Describe(Fields& f) override;

    // Each does nothing while the targets are not set.
    virtual void FadeIn();
    virtual void FadeOut();
    FadeState State() const { return state; }

protected:
    virtual bool HasTargets() const = 0;
    virtual void Write(float value) = 0;

    FadeState state = FadeState::None;
    float time = 0;

private:
    void Update() override;
    void WhenDisabled() override { FadeIn(); }
};

// Fades a named float of each target renderer's own material.
class MaterialFloatFadeInOut : public FadeInOutBase {
public:
    std::string propertyName = "_Fade";
    std::vector<Ref<Renderer>> targetRenderers;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    bool HasTargets() const override { return !targetRenderers.empty(); }
    void Write(float value) override;

    PropertyId propertyId;
};

// Fades the uniform local scale of each target.
class ScaleFadeInOut : public FadeInOutBase {
public:
    std::vector<Ref<Transform>> targetTransforms;

    void Describe(Fields& f) override;

private:
    bool HasTargets() const override { return !targetTransforms.empty(); }
    void Write(float value) override;
};

// Fades its faders in when it is made and out at the first end of what it follows, a visual effect or a projectile.
// Client only.
template <class Source> class FadeDriver : public Component {
public:
    std::vector<Ref<FadeInOutBase>> faders;

protected:
    void Follow(const Ref<Source>& source);
    void Leave(const Ref<Source>& source);

private:
    void OnDestroyed(Ref<Source> source);
    void FadeAll(bool in);
};

// Fades in with its visual effect, and out when the effect first ends.
class FxEffectFader : public FadeDriver<VfxEffect> {
public:
    Ref<VfxEffect> vfxEffect;

    void Describe(Fields& f) override;

private:
    void OnValidate() override;
    void WhenCreated() override { Follow(vfxEffect); }
    void WhenDestroyed() override { Leave(vfxEffect); }
};

// Fades in with its projectile, and out when the projectile is first destroyed on this peer.
class ProjectileFader : public FadeDriver<Projectile> {
public:
    Ref<Projectile> projectile;

    void Describe(Fields& f) override;

private:
    void OnValidate() override;
    void WhenCreated() override { Follow(projectile); }
    void WhenDestroyed() override { Leave(projectile); }
};

} // namespace Torvane
