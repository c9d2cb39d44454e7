/*
 * Holds small HUD parts that act on labels and graphics, the fade being the one with a life cycle.
 * `SetState` loads a countdown, `Update` samples the matching gradient while it runs, and
 * `Complete` returns to `None` and then raises the event.
 */
#include "ui/hud/parts/HudParts.h"

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Label.h"

namespace Torvane {

REGISTER(ConnectedTextController);
REGISTER(CanvasRendererColorFade);
REGISTER(Billboard);

void ConnectedTextController::Describe(Fields& f) {
    f("legacyTexts", legacyTexts);
    f("meshTexts", meshTexts);
}

void ConnectedTextController::SetAlpha(float alpha) {
    for (const auto* texts : {&legacyTexts, &meshTexts})
        for (const Ref<Label>& text : *texts)
            if (text) text->SetAlpha(alpha);
}

void CanvasRendererColorFade::Describe(Fields& f) {
    f("targetGraphic", targetGraphic);
    f("inDuration", inDuration);
    f("fadeIn", fadeIn);
    f("outDuration", outDuration);
    f("fadeOut", fadeOut);
}

void CanvasRendererColorFade::WhenCreated() {
    if (targetGraphic) targetGraphic->color = fadeIn.Evaluate(0);
}

void CanvasRendererColorFade::SetState(FadeMode value) {
    // Asking for the fade that is already running does not restart it.
    if (value == state) return;
    state = value;
    if (state == FadeMode::None) {
        if (targetGraphic) targetGraphic->color = Color(0, 0, 0, 0);
    } else {
        time = state == FadeMode::FadeIn ? inDuration : outDuration;
    }
}

void CanvasRendererColorFade::Update() {
    time -= Time::Delta();
    if (state == FadeMode::None) return;
    const bool in = state == FadeMode::FadeIn;
    const float duration = in ? inDuration : outDuration;
    if (time > 0) {
        // `time` counts down, so the gradient is read from 0 to 1: with 0.125 left of 0.5 it is
        // sampled at 0.75. A zero duration starts the countdown at 0 and never gets here to
        // divide.
        if (targetGraphic) targetGraphic->color = (in ? fadeIn : fadeOut).Evaluate(1 - time / duration);
        return;
    }
    Complete(state);
}

void CanvasRendererColorFade::Complete(FadeMode finished) {
    // Going to `None` also makes the graphic transparent, so it must precede the event. A listener
    // can then start the next fade without having it wiped.
    SetState(FadeMode::None);
    onStateComplete(finished);
}

void Billboard::Describe(Fields& f) {
    f("lookDirection", lookDirection);
    f("camera", camera);
}

} // namespace Torvane
