#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Vector.h"

namespace Torvane {

class SceneObject;

// What one finger or the mouse is doing, in screen pixels.
struct PointerEvent {
    static constexpr int HoveringMouse = -1;

    int fingerId = HoveringMouse;
    Vector2 position, delta, pressPosition;
    Ref<SceneObject> hit; // the topmost object under the pointer
    bool dragging = false;
    bool cancelled = false; // the gesture was broken off (the window lost its focus) rather than let go
};

// A component takes pointer events by deriving from these. Each kind goes to the nearest object, from the one that was
// hit upwards, that has an enabled handler of that kind, and there to all of them in component order. Whoever heard
// the beginning of a press, drag or hover hears its end. A release sends up, click and end of drag, in that order.

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

// The pointer came down and went up on the same object, even if it dragged that object in between.
class ClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent&) = 0;

protected:
    ~ClickHandler() = default;
};

class DragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // If so, what was pressed is released without a click as soon as the drag begins.
    virtual bool TakesOverPress() const { return false; }

protected:
    ~DragHandler() = default;
};

// Unlike the others, this is heard by the object that was hit and by all above it.
class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

class WheelHandler {
public:
    virtual void OnWheel(Vector2 steps) = 0;

protected:
    ~WheelHandler() = default;
};

} // namespace Torvane
