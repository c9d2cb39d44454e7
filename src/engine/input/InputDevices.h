#pragma once

#include "engine/input/InputState.h"

#include <string>

namespace Torvane {

// The real keyboard, mouse, touch screen and gamepads, and the window's own events.
namespace InputDevices {

bool HasWindow();

void StartGamepads();
void StopGamepads();

// Queues all that has happened since the last call.
void Pump(InputState& state);

// While captured, the mouse is hidden and its motion has no edge to stop at.
void CaptureMouse(bool captured);

// Shows or hides a phone's keyboard.
void ShowKeyboard(bool shown);

std::string ClipboardText();

} // namespace InputDevices
} // namespace Torvane
