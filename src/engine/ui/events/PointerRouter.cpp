/*
 * Finds what lies under the mouse and each touch, and sends the handlers there their events. A
 * press looks up its handlers once, when it begins, and keeps them by finger until the touch is
 * over, so later events reach those that heard the beginning even if the pointer has moved
 * elsewhere. The mouse's hover is kept apart from the presses, because it exists without one.
 */
#include "engine/ui/events/PointerRouter.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Selectable.h"

namespace Torvane {
namespace {

// A finger must travel this many pixels before a press becomes a drag.
constexpr float DragThreshold = 10;

template <class Handler> std::vector<Ref<Handler>> EnabledHandlers(const SceneObject& object) {
    std::vector<Ref<Handler>> handlers = object.FindComponents<Handler>();
    std::erase_if(handlers, [](const Ref<Handler>& handler) { return !handler.template As<Component>()->IsEnabled(); });
    return handlers;
}

template <class Handler> std::vector<Ref<Handler>> NearestHandlers(Ref<SceneObject> object) {
    for (; object; object = object->Parent())
        if (auto handlers = EnabledHandlers<Handler>(*object); !handlers.empty()) return handlers;
    return {};
}

template <class Handler, class Method, class Message>
void SendToHandlers(const std::vector<Ref<Handler>>& handlers, Method method, const Message& message) {
    // The lists outlive the frame in which they were made, so each reference is tested just before
    // its call.
    for (const Ref<Handler>& handler : handlers)
        if (handler) Guarded("Pointer event", [&] { ((*handler).*method)(message); });
}

template <class T> std::vector<T> Without(std::vector<T> all, const std::vector<T>& others) {
    std::erase_if(all, [&](const T& one) { return std::ranges::find(others, one) != others.end(); });
    return all;
}

} // namespace

void PointerRouter::Route() {
    RouteMouse();
    for (const ScreenTouch& touch : Input::Touches())
        if (touch.source != TouchSource::RightButton) RouteTouch(touch);
}

void PointerRouter::RouteMouse() {
    // While the pointer is not the mouse, the hit stays empty: whatever the mouse hovered hears
    // its exit, and the wheel reaches nobody.
    PointerEvent event{.position = Input::PointerPosition()};
    if (Input::PointerIsMouse()) event.hit = UiSystem::Current().TopHitAt(event.position);
    Hover(underMouse, event, event.hit);
    if (Input::Wheel() != Vector2())
        SendToHandlers(NearestHandlers<WheelHandler>(event.hit), &WheelHandler::OnWheel, Input::Wheel());
}

void PointerRouter::RouteTouch(const ScreenTouch& touch) {
    Press& press = presses[touch.fingerId];
    // A new touch replaces the whole record, so nothing is left of an earlier press with the same
    // finger id.
    if (touch.phase == TouchPhase::Began) press = {.position = touch.position};
    const Ref<SceneObject> hit = UiSystem::Current().TopHitAt(touch.position);
    PointerEvent event{touch.fingerId, touch.position, touch.delta, press.position, hit, press.dragging};

    // Only fingers hover here. The mouse's button is a touch too, and RouteMouse has already dealt
    // with its hover.
    if (touch.source == TouchSource::Finger) Hover(press.hovered, event, hit);
    // This order lets a touch that begins and ends within one frame still send its down before its
    // up.
    if (touch.phase == TouchPhase::Began) Begin(press, event);
    if (touch.delta != Vector2()) Drag(press, event);
    if (!touch.IsOver()) return;
    End(press, event, touch.phase == TouchPhase::Cancelled);
    presses.erase(touch.fingerId);
}

void PointerRouter::Hover(Hovered& hovered, const PointerEvent& event, Ref<SceneObject> over) {
    Hovered now;
    for (; over; over = over->Parent())
        for (const Ref<HoverHandler>& handler : EnabledHandlers<HoverHandler>(*over)) now.push_back(handler);
    // Only the differences are sent. Going from one button to another in the same panel, the first
    // hears an exit and the second an enter, while the panel, being in both lists, hears nothing.
    const Hovered before = std::exchange(hovered, now);
    SendToHandlers(Without(before, now), &HoverHandler::OnPointerExit, event);
    SendToHandlers(Without(now, before), &HoverHandler::OnPointerEnter, event);
}

void PointerRouter::Begin(Press& press, const PointerEvent& event) {
    press.pressed = NearestHandlers<PressHandler>(event.hit);
    press.clickable = NearestHandlers<ClickHandler>(event.hit);
    press.dragged = NearestHandlers<DragHandler>(event.hit);
    const Ref<Selectable> widget = event.hit ? event.hit->FindInParents<Selectable>() : nullptr;
    // A press on empty space or on an unusable widget clears the selection. The handlers are
    // gathered before this, so what the selection changes does not alter who receives the press.
    Guarded("Selection", [&] { UiSystem::Current().Select(widget && widget->IsUsable() ? widget : nullptr); });
    press.onControl = !press.pressed.empty() || !press.clickable.empty() || !press.dragged.empty();
    SendToHandlers(press.pressed, &PressHandler::OnPointerDown, event);
}

bool PointerRouter::IsTakenByControl(int fingerId) const {
    const auto found = presses.find(fingerId);
    return found != presses.end() && found->second.onControl;
}

void PointerRouter::Drag(Press& press, PointerEvent& event) {
    if (!press.dragging) {
        // The distance is taken from where the press began, so two moves of 6 pixels in one
        // direction start a drag at 12. Without drag handlers the press never becomes a drag,
        // however far it goes.
        if (press.dragged.empty() || Distance(event.position, press.position) < DragThreshold) return;
        press.dragging = event.dragging = true;
        if (std::ranges::any_of(press.dragged,
                                [](const auto& handler) { return handler && handler->TakesOverPress(); })) {
            // Emptying the list keeps End from sending a second up, and with no clickable handlers
            // left no click can follow.
            SendToHandlers(std::exchange(press.pressed, {}), &PressHandler::OnPointerUp, event);
            press.clickable.clear();
        }
        SendToHandlers(press.dragged, &DragHandler::OnBeginDrag, event);
    }
    SendToHandlers(press.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::End(Press& press, PointerEvent event, bool cancelled) {
    event.cancelled = cancelled;
    // Decided before the up is sent, so a handler that disables itself there does not lose its
    // click. Two empty lists compare equal too, but then there is nobody to send to.
    const bool clicked = !cancelled && NearestHandlers<ClickHandler>(event.hit) == press.clickable;
    SendToHandlers(press.pressed, &PressHandler::OnPointerUp, event);
    if (clicked) SendToHandlers(press.clickable, &ClickHandler::OnPointerClick, event);
    if (press.dragging) SendToHandlers(press.dragged, &DragHandler::OnEndDrag, event);
    // Lifting a finger leaves everything it hovered. For the mouse this list is empty, so its
    // hover goes on.
    Hover(press.hovered, event, nullptr);
}

} // namespace Torvane
