/*
 * Runs the player's input once per frame and answers the static queries from the state that the
 * world's `Input` system holds. A frame first queues what the devices report, then lets the state
 * begin its frame, and only then looks at the keys and passes window events to the world. Without
 * a window the devices are skipped, but the state still advances, so injected events work.
 */
#include "engine/input/Input.h"

#include "engine/input/InputDevices.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

namespace Torvane {
namespace {

constexpr float MouseAxisPerPixel = 0.1f;

void PassToWorld(WindowEvent event) {
    World& world = World::Current();
    switch (event) {
    case WindowEvent::FocusGained: return world.FocusChanged(true);
    case WindowEvent::FocusLost: return world.FocusChanged(false);
    case WindowEvent::Paused: return world.PauseChanged(true);
    case WindowEvent::Resumed: return world.PauseChanged(false);
    case WindowEvent::QuitRequested: return world.Quit();
    }
}

} // namespace

// Undoes only what this system itself turned on.
Input::~Input() {
    if (mouseCaptured) InputDevices::CaptureMouse(false);
    if (gamepadsStarted) InputDevices::StopGamepads();
}

InputState& Input::State() { return World::Get<Input>().state; }
bool Input::IsCursorLocked() { return World::Get<Input>().cursorLocked; }
void Input::SetCursorLocked(bool locked) { World::Get<Input>().cursorLocked = locked; }

float Input::Axis(InputAxis axis) {
    using enum KeyCode;
    switch (axis) {
    case InputAxis::Horizontal:
        // Opposite keys cancel out. D with the stick at 0.5 sums to 1.5, which the clamp brings to
        // 1.
        return Clamp(KeyHeld(D, RightArrow) - KeyHeld(A, LeftArrow) + Axis(GamepadAxis::LeftX), -1.f, 1.f);
    case InputAxis::Vertical:
        return Clamp(KeyHeld(W, UpArrow) - KeyHeld(S, DownArrow) + Axis(GamepadAxis::LeftY), -1.f, 1.f);
    case InputAxis::MouseX: return State().pointerMotion.x * MouseAxisPerPixel;
    case InputAxis::MouseY: return State().pointerMotion.y * MouseAxisPerPixel;
    case InputAxis::XButton: return KeyHeld(GamepadSouth);
    }
    return 0;
}

void Input::BeginFrame() {
    if (InputDevices::HasWindow()) {
        // The exchange makes this happen once, in the first frame that has a window.
        if (!std::exchange(gamepadsStarted, true)) InputDevices::StartGamepads();
        InputDevices::Pump(state);
    }
    state.BeginFrame(Screen::Size());
    // The mouse is captured while its right button is held, and the device is told only when that
    // changes.
    if (const bool capture = KeyHeld(KeyCode::MouseRight); std::exchange(mouseCaptured, capture) != capture)
        InputDevices::CaptureMouse(capture);
    for (const WindowEvent event : state.windowEvents) PassToWorld(event);
}

} // namespace Torvane
