#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {

// The touch buttons' events, with listeners from the template or from code.
using ButtonHoldEvent = Event<>;
using ButtonUnpressEvent = Event<>;
using ButtonPressEvent = Event<>;

// Holds while a finger is on it: `OnHold` once a frame, `OnUnPress` at the release.
class ButtonOnHold : public UiElement, public PressHandler {
public:
    ButtonHoldEvent OnHold;
    ButtonUnpressEvent OnUnPress;

    void Describe(Fields& f) override;
    bool IsHeld() const { return hold; }
    void OnPointerDown(const PointerEvent&) override { hold = true; }
    void OnPointerUp(const PointerEvent&) override;

private:
    void Update() override;
    void WhenDisabled() override;

    bool hold = false;
};

class ButtonOnPress : public UiElement, public PressHandler {
public:
    ButtonPressEvent OnPress;

    void Describe(Fields& f) override;
    void OnPointerDown(const PointerEvent&) override { OnPress(); }
};

// Marks the zone where dragging a spell button back cancels the cast.
class SpellCancelButton : public Component {};

// Something for testers alone: it goes away when debug mode is off at its start.
class DebugUiElement : public Component {
private:
    void WhenStarted() override;
};

} // namespace Torvane
