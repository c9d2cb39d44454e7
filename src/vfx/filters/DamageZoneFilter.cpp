/*
 * Counts a timer down, shows its elapsed share through a curve as the image's alpha, and refills
 * it when it runs out.
 */
#include "vfx/filters/DamageZoneFilter.h"

#include "engine/ui/graphics/Image.h"

namespace Torvane {

REGISTER(DamageZoneFilter);

void DamageZoneFilter::Describe(Fields& f) {
    f("targetGraphic", targetGraphic);
    f("fading", fading);
    f("loopTime", loopTime);
}

void DamageZoneFilter::Update() {
    if (time > 0) {
        // With loopTime 2 and 0.5 left, the curve is read at 0.75.
        SetAlpha(fading.Evaluate(loopTime > 0 ? (loopTime - time) / loopTime : 1));
        time -= Time::Delta();
    } else {
        time = loopTime;
    }
}

void DamageZoneFilter::WhenDisabled() { SetAlpha(0); }

void DamageZoneFilter::SetAlpha(float alpha) {
    if (targetGraphic) targetGraphic->SetAlpha(alpha);
}

} // namespace Torvane
