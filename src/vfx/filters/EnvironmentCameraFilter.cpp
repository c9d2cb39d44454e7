/*
 * Drives an image's alpha through a small state machine with one timer. Update takes the frame's
 * time off and runs the current state's handler, which either plays its curve or, once time is up,
 * moves on: FadeIn to Loop, Loop round again, FadeOut to None.
 */
#include "vfx/filters/EnvironmentCameraFilter.h"

#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"

namespace Torvane {

REGISTER(EnvironmentCameraFilter);

void EnvironmentCameraFilter::Describe(Fields& f) {
    f("type", type);
    f("targetGraphic", targetGraphic);
    f("fadingIn", fadingIn);
    f("loopTimeIn", loopTimeIn);
    f("fadingLoop", fadingLoop);
    f("loopTimeLoop", loopTimeLoop);
    f("fadingOut", fadingOut);
    f("loopTimeOut", loopTimeOut);
}

void EnvironmentCameraFilter::WhenCreated() {
    state = Fade::None;
    stateUpdates[Fade::FadeIn] = [this] {
        if (time > 0)
            Play(fadingIn, loopTimeIn);
        else
            SetState(Fade::Loop);
    };
    stateUpdates[Fade::Loop] = [this] {
        if (time > 0)
            Play(fadingLoop, loopTimeLoop);
        else
            time = loopTimeLoop;
    };
    stateUpdates[Fade::FadeOut] = [this] {
        if (time > 0)
            Play(fadingOut, loopTimeOut);
        else
            SetState(Fade::None);
    };
    // Shows the start of the fade-in curve before any phase has run.
    SetAlpha(fadingIn.Evaluate(0));
}

void EnvironmentCameraFilter::SetState(Fade value) {
    if (value == state) return;
    state = value;
    switch (state) {
    case Fade::FadeIn: time = loopTimeIn; break;
    case Fade::Loop: time = loopTimeLoop; break;
    case Fade::FadeOut: time = loopTimeOut; break;
    case Fade::None: time = 0; break;
    }
}

void EnvironmentCameraFilter::Update() {
    time -= Time::Delta();
    // None has no handler, so the image keeps the last alpha that was set.
    if (const auto step = stateUpdates.find(state); step != stateUpdates.end()) step->second();
}

// The share of the phase already played; a phase without length plays its end.
void EnvironmentCameraFilter::Play(const Curve& curve, float length) {
    SetAlpha(curve.Evaluate(length > 0 ? (length - time) / length : 1));
}

// A multiplier over the image's own colour.
void EnvironmentCameraFilter::SetAlpha(float alpha) {
    if (targetGraphic) targetGraphic->CrossFadeAlpha(alpha);
}

} // namespace Torvane
