/*
 * Turns SDL's events into the engine's own and queues them in an `InputState`. `Pump` drains SDL's
 * queue and hands each event to `Translate`, which picks the fitting overload by event type and
 * returns nothing for what the engine ignores. The remaining functions switch gamepads, mouse
 * capture and the on-screen keyboard, or read the clipboard. Several of them check `HasWindow`
 * first and do nothing without one.
 */
#include "engine/input/InputDevices.h"

#include "engine/render/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <optional>

namespace Torvane::InputDevices {
namespace {

constexpr float StickDeadZone = 0.2f;

KeyCode KeyOf(SDL_Scancode code) {
    if (code == SDL_SCANCODE_AC_BACK) return KeyCode::Back;
    // The cast keeps SDL's number, so `KeyCode` must number these keys as SDL does. Scancodes
    // outside the two ranges become `None`.
    const bool named = (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_KP_PERIOD && code != SDL_SCANCODE_NONUSHASH) ||
                       (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI);
    return named ? KeyCode(code) : KeyCode::None;
}

KeyCode KeyOf(const SDL_MouseButtonEvent& event) {
    switch (event.button) {
    case SDL_BUTTON_LEFT: return KeyCode::MouseLeft;
    case SDL_BUTTON_RIGHT: return KeyCode::MouseRight;
    case SDL_BUTTON_MIDDLE: return KeyCode::MouseMiddle;
    default: return KeyCode::None;
    }
}

KeyCode KeyOf(const SDL_ControllerButtonEvent& event) {
    if (event.button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return KeyCode::None;
    // Relies on the gamepad keys following `GamepadSouth` in SDL's button order, up to the right
    // of the directional pad.
    return KeyCode(int(KeyCode::GamepadSouth) + event.button);
}

std::optional<InputEvent> Translate(const SDL_ControllerAxisEvent& event) {
    if (event.axis > SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return {};
    const auto axis = GamepadAxis(event.axis);
    // SDL's range runs from -32768 to 32767, so the lowest value would come out just under -1.
    float value = std::max(-1.0f, event.value / float(SDL_JOYSTICK_AXIS_MAX));
    // SDL counts down as positive; here up is positive, as `Input::Axis` needs to add the stick to
    // W minus S.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
    // Values are cut, not rescaled: 0.15 gives 0, while 0.25 stays 0.25. The triggers pass through
    // this too.
    return AxisEvent{axis, std::abs(value) < StickDeadZone ? 0 : value};
}

std::optional<InputEvent> Translate(const SDL_MouseMotionEvent& event) {
    // SDL also imitates a mouse from touches. The finger's own event covers those, so the copy is
    // dropped, here and for the buttons.
    if (event.which == SDL_TOUCH_MOUSEID) return {};
    const Vector2 position = Screen::FromWindowPoint({event.x, event.y});
    // Converting both ends and subtracting gives the motion in screen units. It uses SDL's
    // relative motion, not the last position, so it goes on at the screen's edge.
    return MouseMoveEvent{position, position - Screen::FromWindowPoint({event.x - event.xrel, event.y - event.yrel})};
}

std::optional<InputEvent> Translate(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    // The reverse case: touches that SDL makes up from the mouse.
    if (event.touchId == SDL_MOUSE_TOUCHID) return {};
    // SDL gives fingers as fractions from the top left. A finger at 0.25 on a screen 1000 pixels
    // high is 750 from the bottom.
    return FingerEvent{event.fingerId, phase, Vector2(event.x, 1 - event.y) * Vector2(Screen::Size())};
}

std::optional<InputEvent> Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return KeyEvent{KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN};
    case SDL_TEXTINPUT: return TextEvent{event.text.text};
    case SDL_MOUSEMOTION: return Translate(event.motion);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) return {};
        return KeyEvent{KeyOf(event.button), event.type == SDL_MOUSEBUTTONDOWN};
    case SDL_MOUSEWHEEL: return WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_FINGERDOWN: return Translate(event.tfinger, TouchPhase::Began);
    case SDL_FINGERMOTION: return Translate(event.tfinger, TouchPhase::Moved);
    case SDL_FINGERUP: return Translate(event.tfinger, TouchPhase::Ended);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return KeyEvent{KeyOf(event.cbutton), event.type == SDL_CONTROLLERBUTTONDOWN};
    case SDL_CONTROLLERAXISMOTION: return Translate(event.caxis);
    case SDL_APP_WILLENTERBACKGROUND: return WindowEvent::Paused;
    case SDL_APP_DIDENTERFOREGROUND: return WindowEvent::Resumed;
    case SDL_QUIT: return WindowEvent::QuitRequested;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return WindowEvent::FocusGained;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return WindowEvent::FocusLost;
        return {};
    default: return {};
    }
}

} // namespace

bool HasWindow() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void StartGamepads() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }
void StopGamepads() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

void Pump(InputState& state) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // A gamepad sends its buttons and axes only once opened. Here `which` is a device index,
        // but on removal it is an instance id, hence the look-up before closing.
        if (event.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(event.cdevice.which);
        if (event.type == SDL_CONTROLLERDEVICEREMOVED)
            SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        if (std::optional<InputEvent> translated = Translate(event)) state.Queue(std::move(*translated));
    }
}

void CaptureMouse(bool captured) {
    if (HasWindow()) SDL_SetRelativeMouseMode(SDL_bool(captured));
}

void ShowKeyboard(bool shown) {
    // With a real keyboard text entry stays on, for the debug windows' sake.
    if (!HasWindow() || !SDL_HasScreenKeyboardSupport()) return;
    // SDL shows and hides the on-screen keyboard along with text input.
    shown ? SDL_StartTextInput() : SDL_StopTextInput();
}

std::string ClipboardText() {
    if (!HasWindow()) return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text;
    // SDL allocated the text, so SDL must free it, after the copy is made.
    SDL_free(text);
    return copy;
}

} // namespace Torvane::InputDevices
