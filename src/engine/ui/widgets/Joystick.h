#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {

NAMED_ENUM(JoystickAxes, int, Both, Horizontal, Vertical);

// The base of the on-screen sticks. It holds their parts and their output; a subclass follows the finger.
class Joystick : public UiElement, public DragHandler, public PressHandler {
public:
    void Describe(Fields& f) override;

    float Horizontal() const { return inputVector.x; }
    float Vertical() const { return inputVector.y; }
    Vector2 Direction() const { return inputVector; }
    // A finger holds it.
    virtual bool IsDragged() const { return false; }

protected:
    // Zeroes the part of `inputVector` that `axes` rules out.
    void ClampToAxes();

    Vector2 inputVector;
    Ref<UiRect> background, handleRing, handle;
    float handleTravel = 1; // as a share of the ring's radius
    JoystickAxes axes = JoystickAxes::Both;
};

} // namespace Torvane
