#pragma once

#include "engine/input/KeyCode.h"
#include "engine/maths/Vector.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Torvane {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// Positions are in screen pixels from the bottom left.
struct FingerEvent {
    std::int64_t source = 0; // tells the fingers apart while they are down
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

// A key that goes down while it is held is a repeat, which only text entry sees.
struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

struct MouseMoveEvent {
    Vector2 position;
    Vector2 motion; // goes on where the position stops at the screen's edge
};

struct WheelEvent {
    Vector2 steps;
};

struct TextEvent {
    std::string text;
};

struct AxisEvent {
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
};

enum class WindowEvent { FocusGained, FocusLost, Paused, Resumed, QuitRequested };

// Something that a device reported, or that a test makes up.
using InputEvent = std::variant<FingerEvent, KeyEvent, MouseMoveEvent, WheelEvent, TextEvent, AxisEvent, WindowEvent>;

} // namespace Torvane
