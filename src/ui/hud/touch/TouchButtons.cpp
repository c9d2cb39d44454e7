/*
 * Turns touches into events: a held button raises one each frame until its release, a press button
 * raises one at the touch, and testers' objects hide outside debug mode.
 */
#include "ui/hud/touch/TouchButtons.h"

#include "debug/DebugManager.h"

namespace Torvane {

REGISTER(ButtonOnHold);
REGISTER(ButtonOnPress);
REGISTER(SpellCancelButton);
REGISTER(DebugUiElement);

void ButtonOnHold::Describe(Fields& f) {
    f("onHold", OnHold);
    f("onUnPress", OnUnPress);
}

void ButtonOnHold::Update() {
    if (hold) OnHold();
}

void ButtonOnHold::OnPointerUp(const PointerEvent&) {
    // Cleared first, so a listener that hides the button causes no second release.
    hold = false;
    OnUnPress();
}

// A hidden button gets no release from the pointer.
void ButtonOnHold::WhenDisabled() {
    if (hold) OnPointerUp({});
}

void ButtonOnPress::Describe(Fields& f) { f("onPress", OnPress); }

void DebugUiElement::WhenStarted() {
    if (!DebugManager::DebugMode()) Host()->SetActive(false);
}

} // namespace Torvane
