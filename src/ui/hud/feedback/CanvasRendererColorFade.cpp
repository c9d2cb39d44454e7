/*
 * Plays a fade on one graphic as a countdown. SetState loads the time of the chosen fade, and
 * Update runs it down, painting from the matching gradient until it ends and the listeners are
 * told.
 */
#include "ui/hud/feedback/CanvasRendererColorFade.h"

#include "engine/scene/Time.h"
#include "engine/ui/graphics/Graphic.h"

namespace Torvane {

REGISTER(CanvasRendererColorFade);

void CanvasRendererColorFade::Describe(Fields& f) {
    f("targetGraphic", targetGraphic);
    f("inDuration", inDuration);
    f("fadeIn", fadeIn);
    f("outDuration", outDuration);
    f("fadeOut", fadeOut);
    f("onStateComplete", onStateComplete);
}

void CanvasRendererColorFade::WhenCreated() { Paint(fadeIn.Evaluate(0)); }

void CanvasRendererColorFade::Paint(Color color) {
    if (targetGraphic) targetGraphic->color = color;
}

void CanvasRendererColorFade::SetState(FadeMode value) {
    // Asking for the fade that is already running does not restart it.
    if (value == state) return;
    state = value;
    if (state == FadeMode::None) Paint(Colors::Clear);
    if (state == FadeMode::FadeIn) time = inDuration;
    if (state == FadeMode::FadeOut) time = outDuration;
}

void CanvasRendererColorFade::Update() {
    time -= Time::Delta();
    if (state == FadeMode::None) return;
    const bool in = state == FadeMode::FadeIn;
    const float duration = in ? inDuration : outDuration;
    // The time left becomes progress from 0 to 1: with 0.05 of 0.2 seconds left the gradient is
    // read at 0.75. A duration of zero ends at the first update and never reaches this division.
    if (time > 0) return Paint((in ? fadeIn : fadeOut).Evaluate(1 - time / duration));
    const FadeMode ended = state;
    // The state is cleared before the event, so that a listener may start the next fade from it;
    // the other way round, that fade would be wiped out at once.
    SetState(FadeMode::None);
    onStateComplete(ended);
}

} // namespace Torvane
