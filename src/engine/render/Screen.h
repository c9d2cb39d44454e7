#pragma once

#include "engine/maths/Vector.h"

#include <vector>

namespace Torvane {

// The picture that the game draws, in pixels from the bottom left. It has a size even in a process with no window.
namespace Screen {

inline constexpr Vector2Int DefaultSize{1280, 720};

Vector2Int Size();
inline int Width() { return Size().x; }
inline int Height() { return Size().y; }
bool IsFullScreen();

// A window takes this size. In full screen the picture is drawn at this size and stretched over the display.
void SetResolution(int width, int height, bool fullScreen);
// What the display offers, smallest first. Never empty.
std::vector<Vector2Int> Resolutions();

// Converts a point of the window, counted from its top left as the mouse's is.
Vector2 FromWindowPoint(Vector2 point);

} // namespace Screen

} // namespace Torvane
