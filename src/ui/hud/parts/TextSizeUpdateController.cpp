/*
 * Pops a label to a larger scale and eases it back: `Fade` starts the countdown, and the per-frame
 * update runs it down and settles on the normal scale.
 */
#include "ui/hud/parts/TextSizeUpdateController.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/graphics/Label.h"

namespace Torvane {

REGISTER(TextSizeUpdateController);

void TextSizeUpdateController::Describe(Fields& f) {
    f("targetText", targetText);
    f("normalScale", normalScale);
    f("updateScale", updateScale);
    f("returnDuration", returnDuration);
}

void TextSizeUpdateController::SetScale(float scale) {
    if (targetText) targetText->GetTransform()->SetLocalScale(Vector3(scale));
}

void TextSizeUpdateController::Fade() {
    SetScale(updateScale);
    time = returnDuration;
    isFading = true;
}

void TextSizeUpdateController::UpdateComponent() {
    if (!isFading) return;
    // The duration check keeps the division below from a zero.
    if (time <= 0 || returnDuration <= 0) {
        SetScale(normalScale);
        isFading = false;
        return;
    }
    // With the default values, 0.15 left of 0.3 gives a scale of 1.2.
    SetScale(Lerp(updateScale, normalScale, 1 - time / returnDuration));
    time -= Time::Delta();
}

} // namespace Torvane
