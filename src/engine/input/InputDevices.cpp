#include "engine/input/InputDevices.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <optional>

namespace Torvane::InputDevices {
namespace {

constexpr float StickDeadZone = 0.2f;

bool HasWindowSystem() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

KeyCode KeyOf(SDL_Scancode code) {
    if (code == SDL_SCANCODE_AC_BACK) return KeyCode::Back;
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
    return KeyCode(int(KeyCode::GamepadSouth) + event.button);
}

std::optional<InputEvent> Translate(const SDL_ControllerAxisEvent& event) {
    if (event.axis > SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return {};
    const auto axis = GamepadAxis(event.axis);
    float value = std::max(-1.0f, event.value / float(SDL_JOYSTICK_AXIS_MAX));
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
    return AxisEvent{axis, std::abs(value) < StickDeadZone ? 0 : value};
}

// The window's size is not the screen's when the game renders at a lower resolution.
std::optional<InputEvent> Translate(const SDL_MouseMotionEvent& event, Vector2 screenSize) {
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    if (!window || event.which == SDL_TOUCH_MOUSEID) return {};
    int width = 1, height = 1;
    SDL_GetWindowSize(window, &width, &height);
    const Vector2 scale = screenSize / Vector2(width, height);
    return MouseMoveEvent{Vector2(event.x, height - event.y) * scale, Vector2(event.xrel, -event.yrel) * scale};
}

std::optional<InputEvent> Translate(const SDL_TouchFingerEvent& event, TouchPhase phase, Vector2 screenSize) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return {};
    return FingerEvent{event.fingerId, phase, Vector2(event.x, 1 - event.y) * screenSize};
}

std::optional<InputEvent> Translate(const SDL_Event& event, Vector2 screenSize) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return KeyEvent{KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN};
    case SDL_TEXTINPUT: return TextEvent{event.text.text};
    case SDL_MOUSEMOTION: return Translate(event.motion, screenSize);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) return {};
        return KeyEvent{KeyOf(event.button), event.type == SDL_MOUSEBUTTONDOWN};
    case SDL_MOUSEWHEEL: return WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_FINGERDOWN: return Translate(event.tfinger, TouchPhase::Began, screenSize);
    case SDL_FINGERMOTION: return Translate(event.tfinger, TouchPhase::Moved, screenSize);
    case SDL_FINGERUP: return Translate(event.tfinger, TouchPhase::Ended, screenSize);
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

void Pump(InputState& state, Vector2 screenSize) {
    if (!HasWindowSystem()) return;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) SDL_GameControllerOpen(event.cdevice.which);
        if (event.type == SDL_CONTROLLERDEVICEREMOVED)
            SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        if (std::optional<InputEvent> translated = Translate(event, screenSize)) state.Queue(std::move(*translated));
    }
}

void CaptureMouse(bool captured) {
    if (HasWindowSystem()) SDL_SetRelativeMouseMode(SDL_bool(captured));
}

void ShowKeyboard(bool shown) {
    // With a real keyboard text entry stays on, for the debug windows' sake.
    if (!HasWindowSystem() || !SDL_HasScreenKeyboardSupport()) return;
    shown ? SDL_StartTextInput() : SDL_StopTextInput();
}

std::string ClipboardText() {
    if (!HasWindowSystem()) return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text;
    SDL_free(text);
    return copy;
}

} // namespace Torvane::InputDevices
