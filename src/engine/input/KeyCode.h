#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// A key or button. The numbers are stored in the players' bindings and never change. Those of the keyboard are the USB
// usage ids, so they name a key's place whatever the layout prints on it.
// clang-format off
NAMED_ENUM(KeyCode, int,
    None = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha1 = 30, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Alpha0,
    Return = 40, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    Semicolon = 51, Quote, BackQuote, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,
    RightArrow = 79, LeftArrow, DownArrow, UpArrow,
    NumLock = 83, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    Keypad1 = 89, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0, KeypadPeriod,
    LeftControl = 224, LeftShift, LeftAlt, LeftSuper, RightControl, RightShift, RightAlt, RightSuper,
    MouseLeft = 232, MouseRight, MouseMiddle,
    Back = 235,
    GamepadSouth = 236, GamepadEast, GamepadWest, GamepadNorth, GamepadBack, GamepadGuide, GamepadStart,
    GamepadLeftStick = 243, GamepadRightStick, GamepadLeftShoulder, GamepadRightShoulder,
    GamepadUp = 247, GamepadDown, GamepadLeft, GamepadRight);
// clang-format on

constexpr int KeyCodeLimit = 256;

// A gamepad's sticks read -1 to 1, right and up being positive; its triggers read 0 to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

} // namespace Torvane
