#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

#include <string>

namespace Torvane {

class DecalProjector;
class Material;

NAMED_ENUM(MaterialFadeInOutFadeOrOut, int32_t, FadeIn, FadeOut);

// Shows whatever shares its material by lowering the material's cut-off in steps, holds it, and hides it again in
// smaller steps. The material itself changes, not a copy. Client only.
class MaterialFadeInOut : public Component {
public:
    using FadeOrOut = MaterialFadeInOutFadeOrOut;

    Ref<Material> mat;
    std::string targetVariable = "_Cutoff";
    float startValue = 1.1f, minValue = 0.35f, maxValue = 1.1f;
    FadeOrOut currentState = FadeOrOut::FadeIn;
    // Whether it turns back once it reaches a bound, after `changeStatusDelay` seconds.
    bool useBackFade = true;
    // Per step of about a hundredth of a second.
    float speedFadeOut = 0.05f, speedFadeIn = 0.15f;
    float changeStatusDelay = 0.7f;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    Routine Steps();

    RoutineHandle steps;
};

// Stepping a decal's own cut-off: after a delay it falls to `min` (the decal shows), then rises to `max` (it goes).
// With `inverse` it rises first.
class FXDecalFadeOut : public Component {
public:
    Ref<DecalProjector> projector;
    float delay = 1, max = 1.1f, min = 0, step = 0.01f, startFloat = 1.1f;
    bool inverse = false;

    void Describe(Fields& f) override;
    float CurrentFloat() const { return currentFloat; }

protected:
    // Each moves the cut-off one step, or answers false at the phase's bound.
    virtual bool Rise();
    bool Fall();
    void Write();

    float currentFloat = 0;
    bool end = false;

private:
    void WhenStarted() override;
    Routine Phases();
};

// A decal that only ever shows: both of its phases lower the cut-off toward `min`, and it stays.
class FXDecalFadeOut2 : public FXDecalFadeOut {
protected:
    bool Rise() override { return Fall(); }
};

} // namespace Torvane
