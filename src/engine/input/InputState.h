#pragma once

#include "engine/input/InputEvent.h"

#include <array>
#include <bitset>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Torvane {

// The left mouse button is a touch under the pointer. The right one is a touch that begins on the right half of the
// screen, follows the captured mouse without bounds, and hits no widget.
enum class TouchSource { Finger, LeftButton, RightButton };

// One finger on the screen, in pixels from the bottom left.
struct ScreenTouch {
    int fingerId = 0; // the lowest number that was free when the finger came down
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 delta;
    TouchSource source = TouchSource::Finger;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

// One step of typing: either text, or a key that went down or repeated.
struct Keystroke {
    KeyCode key = KeyCode::None;
    std::string text;
};

// Turns a stream of events into what one frame sees of the devices.
class InputState {
public:
    void Queue(InputEvent event) { queue.push_back(std::move(event)); }

    // Applies the queued events. Where one would hide another from this frame, as the end of a quick tap would hide its
    // beginning, it and all that follow wait for the next.
    void BeginFrame(Vector2 screenSize);

    std::vector<ScreenTouch> touches;
    std::bitset<KeyCodeLimit> keysDown, keysHeld, keysUp;
    std::vector<Keystroke> keystrokes;
    std::vector<WindowEvent> windowEvents;
    std::array<float, 6> gamepadAxes{};
    Vector2 pointerPosition, pointerMotion, wheel;
    bool pointerIsMouse = false;

private:
    void ForgetLastFrame();
    bool Apply(const FingerEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const MouseMoveEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const TextEvent& event);
    bool Apply(const AxisEvent& event);
    bool Apply(WindowEvent event);
    bool ApplyMouseButton(const KeyEvent& event);
    bool MoveTouch(std::int64_t source, TouchPhase phase, Vector2 position);
    ScreenTouch* FindTouch(std::int64_t source);

    std::deque<InputEvent> queue;
    std::vector<std::int64_t> sources; // of `touches`, in step
    Vector2 screenSize, mousePosition;
};

} // namespace Torvane
