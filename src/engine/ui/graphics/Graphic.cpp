/*
 * Times colour fades and tests whether a screen point falls on a graphic's rect or its ellipse.
 */
#include "engine/ui/graphics/Graphic.h"

namespace Torvane {

void ColorFade::Start(Color target, float seconds) {
    // Read before the other fields change, so a fade that interrupts another starts from the
    // colour now showing.
    from = Now();
    to = target;
    startedAt = Time::UnscaledNow();
    duration = seconds;
}

Color ColorFade::Now() const {
    return duration > 0 ? Lerp(from, to, (Time::UnscaledNow() - startedAt) / duration) : to;
}

void Graphic::Describe(Fields& f) {
    f("color", color);
    f("takesHits", takesHits);
    f("round", round);
    f("outsideMask", outsideMask);
}

bool Graphic::Covers(Vector2 screenPoint) const {
    const Rect rect = GetRect()->LocalRect();
    const Vector2 point = GetRect()->ScreenToLocal(screenPoint);
    // Divided by the size, the ellipse becomes a circle of radius 0.5, hence 0.25 for the square.
    return round ? SqrMagnitude((point - rect.Center()) / rect.Size()) <= 0.25f : rect.Contains(point);
}

} // namespace Torvane
