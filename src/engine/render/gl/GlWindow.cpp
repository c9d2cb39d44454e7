/*
 * Opens an SDL window with an OpenGL ES 3.0 context and shows its frames. The constructor sets
 * hints before SDL's video starts and context attributes before the window is made, since each is
 * read at that step. A failure on the way throws GraphicsError after undoing what had been
 * started.
 */
#include "engine/render/gl/GlWindow.h"

#include "engine/render/GraphicsError.h"

#include <SDL.h>
#include <algorithm>
#include <malloc.h>
#include <string_view>

namespace Torvane {

namespace {

// A software rasteriser allocates megabytes every frame; handing them back to the system can double its frame time.
void KeepFreedMemory() {
#ifdef __GLIBC__
    // Up to 512 MiB of free memory stays at the top of the heap, and blocks under 32 MiB come from
    // the heap instead of a mapping that is unmapped when freed.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

// Needs video to be running. An offscreen driver that the environment asked for is no fallback and
// is accepted.
bool FellBackToNoDisplay() {
    return std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER");
}

} // namespace

GlWindow::GlWindow(const std::string& title, Vector2Int size, bool windowless) {
    KeepFreedMemory();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The override outranks even the environment's choice of driver. It has to hold only while
    // video starts, and is reset right after.
    if (windowless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (windowless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Throws directly, not through Fail, because there is no started subsystem for Close to quit.
    if (!started) throw GraphicsError(std::string("Cannot open a window: ") + SDL_GetError());
    if (!windowless && FellBackToNoDisplay()) Fail("Cannot open a window: there is no display.");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) context = SDL_GL_CreateContext(window);
    // A missing window leaves the context null too, so this one check covers both.
    if (!context) Fail(std::string("The game needs OpenGL ES 3.0, which is not available: ") + SDL_GetError());
}

GlWindow::~GlWindow() { Close(); }

// A destructor does not run for an object whose constructor throws, so Close is called here.
void GlWindow::Fail(const std::string& reason) {
    Close();
    throw GraphicsError(reason);
}

void GlWindow::Close() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2Int GlWindow::Size() const {
    Vector2Int size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    // At least 1 each way, so that callers can divide by the size.
    return glm::max(size, 1);
}

Vector2Int GlWindow::PixelSize() const {
    Vector2Int size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return glm::max(size, 1);
}

std::vector<Vector2Int> GlWindow::DisplaySizes() const {
    std::vector<Vector2Int> sizes;
    const int display = SDL_GetWindowDisplayIndex(window);
    // SDL lists the largest modes first, hence the walk from the end. Modes that differ only in
    // refresh rate give the same size, which is kept once.
    for (int index = SDL_GetNumDisplayModes(display) - 1; index >= 0; --index) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, index, &mode) != 0) continue;
        const Vector2Int size(mode.w, mode.h);
        if (std::ranges::find(sizes, size) == sizes.end()) sizes.push_back(size);
    }
    return sizes;
}

void GlWindow::SetMode(Vector2Int size, bool fullScreen) {
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) SDL_SetWindowSize(window, size.x, size.y);
}

void GlWindow::Present(int verticalBlanks) {
    // The interval is set only when it changes; it starts at -1, so a first Present with 0 or more
    // sets it.
    if (swapInterval != verticalBlanks) SDL_GL_SetSwapInterval(swapInterval = verticalBlanks);
    SDL_GL_SwapWindow(window);
}

} // namespace Torvane
