#pragma once

#include "engine/ui/events/PointerEvent.h"

#include <map>
#include <vector>

namespace Torvane {

struct ScreenTouch;

// Turns each frame's touches and mouse into pointer events.
class PointerRouter {
public:
    void Route();
    // Whether that finger, or the mouse's left button, came down on a control, which then has it to itself.
    bool IsTakenByControl(int fingerId) const;

private:
    using Hovered = std::vector<Ref<HoverHandler>>;

    struct Press {
        std::vector<Ref<PressHandler>> pressed;
        std::vector<Ref<ClickHandler>> clickable;
        std::vector<Ref<DragHandler>> dragged;
        Hovered hovered;
        Vector2 position;
        bool dragging = false;
        bool onControl = false;
    };

    void RouteMouse();
    void RouteTouch(const ScreenTouch& touch);
    static void Hover(Hovered& hovered, const PointerEvent& event, Ref<SceneObject> over);
    static void Begin(Press& press, const PointerEvent& event);
    static void Drag(Press& press, PointerEvent& event);
    static void End(Press& press, PointerEvent event, bool cancelled);

    std::map<int, Press> presses; // by finger
    Hovered underMouse;
};

} // namespace Torvane
