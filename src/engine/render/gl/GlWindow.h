#pragma once

#include "engine/maths/Vector.h"

#include <string>
#include <vector>

struct SDL_Window;

namespace Torvane {

// A window with a current OpenGL ES 3.0 context. A windowless one needs no display and shows nothing.
class GlWindow {
public:
    // Throws GraphicsError.
    GlWindow(const std::string& title, Vector2Int size, bool windowless);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // In the units of mouse positions, and in pixels. They differ on dense displays.
    Vector2Int Size() const;
    Vector2Int PixelSize() const;
    // The sizes that the window's display offers, smallest first.
    std::vector<Vector2Int> DisplaySizes() const;

    // Full screen always covers the desktop, whatever the size.
    void SetMode(Vector2Int size, bool fullScreen);
    void Present(int verticalBlanks);

private:
    [[noreturn]] void Fail(const std::string& reason);
    void Close();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int swapInterval = -1;
};

} // namespace Torvane
