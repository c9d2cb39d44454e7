/*
 * Holds the window and the frame renderer, and passes drawing, capture and statistics calls on to
 * the renderer. Open creates both; until then those calls throw from OpenRenderer, while size
 * settings are still stored for Screen to read. Once a window is shown, BeginFrame adopts its new
 * pixel size and Render draws the picture at screenSize, then copies it to the window.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/render/gl/GlWindow.h"
#include "engine/render/passes/FrameRenderer.h"
#include "engine/scene/World.h"

namespace Torvane {

namespace {
constexpr int SmallestScreenSide = 16, LargestScreenSide = 8192;
}

GraphicsQuality& GraphicsQuality::Current() { return GraphicsDevice::Get().quality; }

GraphicsDevice::GraphicsDevice() = default;
GraphicsDevice::~GraphicsDevice() = default;

GraphicsDevice& GraphicsDevice::Get() { return World::Get<GraphicsDevice>(); }

void GraphicsDevice::Open(const WindowOptions& options) {
    if (IsOpen()) return;
    // The window is made before the renderer, and by the order of the members it is destroyed
    // after it.
    window = std::make_unique<GlWindow>(options.title, options.size, options.windowless);
    renderer = std::make_unique<FrameRenderer>(quality);
    windowless = options.windowless;
    screenSize = lastWindowPixels = window->PixelSize();
}

std::string GraphicsDevice::Name() const {
    return IsOpen() ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : "";
}

FrameRenderer& GraphicsDevice::OpenRenderer() const {
    if (!renderer) throw GraphicsError("Nothing can be drawn: the graphics device is not open.");
    return *renderer;
}

void GraphicsDevice::DrawFrame() {
    OpenRenderer().DrawScreen(screenSize);
    // Blocks until the commands issued so far have been carried out.
    glFinish();
}

void GraphicsDevice::Capture(Picture& picture) { OpenRenderer().DrawScreen(screenSize).Read(picture); }
void GraphicsDevice::Capture(Camera& camera, Picture& picture) { OpenRenderer().DrawAlone(camera).Read(picture); }
void GraphicsDevice::WarmUp(const Material& material, bool skinned) { OpenRenderer().WarmUp(material, skinned); }
FrameStatistics GraphicsDevice::Statistics() const { return OpenRenderer().Statistics(); }

void GraphicsDevice::SetResolution(Vector2Int size, bool newFullScreen) {
    // Each side is clamped on its own: 10 by 9000 becomes 16 by 8192. With no window shown, the
    // result is just stored.
    screenSize = glm::clamp(size, SmallestScreenSide, LargestScreenSide);
    fullScreen = newFullScreen;
    if (IsShown()) window->SetMode(screenSize, fullScreen);
}

std::vector<Vector2Int> GraphicsDevice::DisplaySizes() const {
    return IsShown() ? window->DisplaySizes() : std::vector<Vector2Int>();
}

Vector2Int GraphicsDevice::WindowSize() const { return IsShown() ? window->Size() : screenSize; }

void GraphicsDevice::BeginFrame() {
    // Acts only on a change of the window's pixels, so a size set by SetResolution stays until the
    // window really changes.
    if (!IsShown() || window->PixelSize() == lastWindowPixels) return;
    lastWindowPixels = window->PixelSize();
    // In full screen the picture keeps its chosen size, and Render stretches it.
    if (!fullScreen) screenSize = lastWindowPixels;
}

void GraphicsDevice::Render() {
    if (!IsShown()) return;
    renderer->DrawScreen(screenSize).CopyToWindow(window->PixelSize());
    window->Present(quality.verticalBlanks);
}

} // namespace Torvane
