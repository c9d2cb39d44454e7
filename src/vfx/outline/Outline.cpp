/*
 * Switches an outline by adding its object's renderer to the outline effect of each camera that
 * has one, or by removing it again.
 */
#include "vfx/outline/Outline.h"

#include "engine/content/Fields.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/OutlineEffect.h"

namespace Torvane {

REGISTER(Outline);
REGISTER(ExtrusionOutline);

void Outline::Describe(Fields& f) {
    f("color", color);
    f("eraseRenderer", eraseRenderer);
}

void Outline::WhenCreated() { renderer = FindComponent<Renderer>(); }

void Outline::SetOutline(bool turnOn) {
    // isEnabled begins as true, so the SetOutline(false) at start gets past this test and really
    // removes the renderer. After that, repeating the same value does nothing.
    if (isEnabled == turnOn) return;
    isEnabled = turnOn;
    for (const Ref<Camera>& camera : Camera::All()) {
        const Ref<OutlineEffect> effect = camera->FindComponent<OutlineEffect>();
        if (!effect) continue;
        if (turnOn)
            effect->Add({renderer, color, eraseRenderer});
        else
            effect->Remove(renderer);
    }
}

// Does not call Outline::Describe: "color" here is this class's own Color, not the base's number.
void ExtrusionOutline::Describe(Fields& f) {
    f("colorName", colorName);
    f("widthName", widthName);
    f("color", color);
    f("width", width);
    f("renderers", renderers);
}

} // namespace Torvane
