/*
 * Replays queued events into the state one frame reads. BeginFrame clears the last frame's
 * changes, then passes events in order to the Apply overloads; one that returns false stays at the
 * front of the queue for the next frame. Fingers and mouse buttons both go through MoveTouch,
 * which keeps touches and sources matched by index.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <limits>

namespace Torvane {
namespace {

// The mouse buttons take the two lowest ids, so no finger may arrive with either.
constexpr std::int64_t LeftButtonSource = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t RightButtonSource = LeftButtonSource + 1;

// Where the touch that stands for the right mouse button begins, as a share of the screen.
const Vector2 LookTouchOrigin{0.75f, 0.5f};

TouchSource KindOfSource(std::int64_t source) {
    if (source == LeftButtonSource) return TouchSource::LeftButton;
    return source == RightButtonSource ? TouchSource::RightButton : TouchSource::Finger;
}

} // namespace

void InputState::BeginFrame(Vector2 size) {
    screenSize = size;
    // Has to run before the queue: it turns Began into Stationary and erases finished touches,
    // which lets held-back events through.
    ForgetLastFrame();
    while (!queue.empty() && std::visit([this](const auto& event) { return Apply(event); }, queue.front()))
        queue.pop_front();
}

void InputState::ForgetLastFrame() {
    // Runs backwards so that an erase shifts only entries already visited. Both lists lose the
    // same index.
    for (std::size_t i = touches.size(); i-- > 0;) {
        if (touches[i].IsOver()) {
            touches.erase(touches.begin() + i);
            sources.erase(sources.begin() + i);
        } else {
            touches[i].phase = TouchPhase::Stationary;
            touches[i].delta = {};
        }
    }
    keysDown.reset();
    keysUp.reset();
    keystrokes.clear();
    windowEvents.clear();
    pointerMotion = wheel = {};
}

ScreenTouch* InputState::FindTouch(std::int64_t source) {
    const auto found = std::ranges::find(sources, source);
    return found == sources.end() ? nullptr : &touches[found - sources.begin()];
}

bool InputState::MoveTouch(std::int64_t source, TouchPhase phase, Vector2 position) {
    ScreenTouch* touch = FindTouch(source);
    if (phase == TouchPhase::Began) {
        // A repeated press is swallowed, but one that follows a release in this frame waits until
        // the old touch is erased.
        if (touch) return !touch->IsOver();
        int id = 0;
        while (std::ranges::find(touches, id, &ScreenTouch::fingerId) != touches.end()) ++id;
        touches.push_back({id, phase, position, {}, KindOfSource(source)});
        sources.push_back(source);
        return true;
    }
    if (!touch || touch->IsOver()) return true;
    if (touch->phase == TouchPhase::Began) return false;
    touch->phase = phase;
    // Several moves in one frame add up: 100 to 110 to 125 leaves a delta of 25.
    touch->delta += position - touch->position;
    touch->position = position;
    return true;
}

bool InputState::Apply(const FingerEvent& event) {
    if (!MoveTouch(event.source, event.phase, event.position)) return false;
    if (!sources.empty() && sources.front() == event.source) {
        pointerPosition = event.position;
        pointerMotion = touches.front().delta;
        pointerIsMouse = false;
    }
    return true;
}

bool InputState::ApplyMouseButton(const KeyEvent& event) {
    const TouchPhase phase = event.down ? TouchPhase::Began : TouchPhase::Ended;
    if (event.key == KeyCode::MouseLeft) return MoveTouch(LeftButtonSource, phase, mousePosition);
    if (event.key != KeyCode::MouseRight) return true;
    const ScreenTouch* look = FindTouch(RightButtonSource);
    // On a 1920 by 1080 screen it begins at (1440, 540). An existing touch is released where it
    // is, adding no delta.
    return MoveTouch(RightButtonSource, phase, look ? look->position : screenSize * LookTouchOrigin);
}

bool InputState::Apply(const KeyEvent& event) {
    const int index = int(event.key);
    // Returning true discards the unknown key; false would leave it blocking the queue.
    if (index <= 0 || index >= KeyCodeLimit) return true;
    // Goes before any key state changes, since a held-back event runs through here again and would
    // add its keystroke twice.
    if (!ApplyMouseButton(event)) return false;
    if (event.down) keystrokes.push_back({event.key, {}});
    // A repeat has added its keystroke above but sets no second keysDown bit.
    if (keysHeld[index] != event.down) (event.down ? keysDown : keysUp).set(index);
    keysHeld[index] = event.down;
    return true;
}

bool InputState::Apply(const MouseMoveEvent& event) {
    if (const ScreenTouch* look = FindTouch(RightButtonSource); look && !look->IsOver())
        return MoveTouch(RightButtonSource, TouchPhase::Moved, look->position + event.motion);
    if (!MoveTouch(LeftButtonSource, TouchPhase::Moved, event.position)) return false;
    pointerPosition = mousePosition = event.position;
    pointerMotion += event.motion;
    pointerIsMouse = true;
    return true;
}

bool InputState::Apply(const WheelEvent& event) {
    wheel += event.steps;
    return true;
}

bool InputState::Apply(const TextEvent& event) {
    keystrokes.push_back({KeyCode::None, event.text});
    return true;
}

bool InputState::Apply(const AxisEvent& event) {
    gamepadAxes.at(std::size_t(event.axis)) = event.value;
    return true;
}

bool InputState::Apply(WindowEvent event) {
    if (event == WindowEvent::FocusLost || event == WindowEvent::Paused) {
        // The releases go to whoever has the focus now, so nothing may stay held.
        if (std::ranges::find(touches, TouchPhase::Began, &ScreenTouch::phase) != touches.end()) return false;
        for (ScreenTouch& touch : touches)
            if (!touch.IsOver()) touch.phase = TouchPhase::Cancelled;
        // Each held key is reported as released once; a real release that comes later finds
        // keysHeld clear and adds nothing.
        keysUp |= keysHeld;
        keysHeld.reset();
        gamepadAxes = {};
    }
    windowEvents.push_back(event);
    return true;
}

} // namespace Torvane
