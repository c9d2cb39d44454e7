/*
 * Turns pointer, selection and interactable state into one colour on the face. The handlers only
 * adjust counters and then call Shade, which works out the colour afresh from the whole state, so
 * the order of events does not matter to it.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/graphics/Graphic.h"

namespace Torvane {

REGISTER(Selectable);

void Selectable::Shades::Describe(Fields& f) {
    f("normal", normal);
    f("highlighted", highlighted);
    f("pressed", pressed);
    f("disabled", disabled);
}

void Selectable::Describe(Fields& f) {
    f("face", face);
    f("shades", shades);
    f("interactable", interactable);
}

void Selectable::DescribeOperations(Operations& op) {
    op("Select", &Selectable::Select);
    op("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::OnValidate() {
    if (!face) face = FindComponent<Graphic>();
}

// Zero seconds, so that a widget appears in its proper shade instead of fading into it.
void Selectable::WhenEnabled() { Shade(0); }

void Selectable::SetShades(const Shades& value) {
    shades = value;
    Shade(0);
}

void Selectable::SetInteractable(bool value) {
    if (std::exchange(interactable, value) != value) Shade();
}

bool Selectable::IsSelected() const { return UiSystem::Current().Selected() == this; }
void Selectable::Select() { UiSystem::Current().Select(this); }

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pointersDown;
    Shade();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // Counted, not flagged: with two fingers down, lifting one leaves 1 and the widget stays
    // pressed. The floor keeps an unmatched release from cancelling the next press.
    pointersDown = std::max(0, pointersDown - 1);
    Shade();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    ++pointersOver;
    Shade();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    pointersOver = std::max(0, pointersOver - 1);
    Shade();
}

void Selectable::Shade(float seconds) {
    if (!face) return;
    const Color resting = pointersOver > 0 || IsSelected() ? shades.highlighted : shades.normal;
    // Disabled wins over pressed, and pressed over highlighted.
    face->ShadeForState(!interactable ? shades.disabled : pointersDown > 0 ? shades.pressed : resting, seconds);
}

} // namespace Torvane
