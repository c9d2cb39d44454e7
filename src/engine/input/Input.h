#pragma once

#include "engine/input/InputState.h"
#include "engine/scene/WorldSystem.h"

#include <vector>

namespace Torvane {

// `Horizontal` and `Vertical` join the arrows, WASD and the left stick. The mouse axes give a tenth of the pixels that
// the pointer moved in this frame. `XButton` is 1 while a gamepad's lower face button is held.
enum class InputAxis { Horizontal, Vertical, MouseX, MouseY, XButton };

// What the player is doing in this frame. It also passes the window's focus, pause and quit events on to the world.
class Input : public WorldSystem {
public:
    static constexpr int Order = -900;

    ~Input() override;

    // In the order in which they came down. A touch is listed from its `Began` frame to its `Ended` one.
    static const std::vector<ScreenTouch>& Touches() { return State().touches; }

    static bool KeyDown(KeyCode key) { return Test(State().keysDown, key); }
    static bool KeyHeld(KeyCode key) { return Test(State().keysHeld, key); }
    // Either of a key and its twin: the left or right Shift, W or the up arrow.
    static bool KeyHeld(KeyCode key, KeyCode twin) { return KeyHeld(key) || KeyHeld(twin); }
    static bool KeyUp(KeyCode key) { return Test(State().keysUp, key); }
    // Mouse and gamepad buttons count, and so does a finger.
    static bool AnyKeyHeld() { return State().keysHeld.any() || !Touches().empty(); }
    // A phone's back key or a gamepad's went down. Escape is an ordinary key.
    static bool CancelDown() { return KeyDown(KeyCode::Back) || KeyDown(KeyCode::GamepadBack); }
    // The keys and the text of this frame in the order in which they were typed.
    static const std::vector<Keystroke>& Keystrokes() { return State().keystrokes; }

    static float Axis(InputAxis axis);
    static float Axis(GamepadAxis axis) { return State().gamepadAxes.at(std::size_t(axis)); }

    // Of the mouse or the first finger, whichever moved last.
    static Vector2 PointerPosition() { return State().pointerPosition; }
    static bool PointerIsMouse() { return State().pointerIsMouse; }
    static Vector2 Wheel() { return State().wheel; }

    // Only recorded: as on a phone, the pointer is never taken away.
    static bool IsCursorLocked();
    static void SetCursorLocked(bool locked);

    // Takes effect at the start of the next frame, as a device's event does.
    static void Inject(InputEvent event) { State().Queue(std::move(event)); }

    void BeginFrame() override;

private:
    static InputState& State();
    static bool Test(const std::bitset<KeyCodeLimit>& keys, KeyCode key) {
        return std::size_t(key) < keys.size() && keys[std::size_t(key)];
    }

    InputState state;
    bool cursorLocked = false, mouseCaptured = false, gamepadsStarted = false;
};

} // namespace Torvane
