#pragma once

#include "engine/maths/Vector.h"
#include "engine/render/GraphicsError.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Screen.h"
#include "engine/scene/WorldSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvane {

class Camera;
class FrameRenderer;
class GlWindow;
class Material;
class Picture;

struct WindowOptions {
    std::string title = "Torvane";
    Vector2Int size = Screen::DefaultSize;
    // Shows nothing, needs no display, and draws only when asked to.
    bool windowless = false;
};

// What the last frame cost, over all its cameras and passes.
struct FrameStatistics {
    int drawCalls = 0;
    int triangles = 0;
};

// The window and all that draws into it. Until it is opened, as in a headless process, it only keeps settings.
class GraphicsDevice : public WorldSystem {
public:
    static constexpr int Order = -1000;

    GraphicsQuality quality;

    GraphicsDevice();
    ~GraphicsDevice() override;
    static GraphicsDevice& Get();

    // Throws GraphicsError.
    void Open(const WindowOptions& options = {});
    bool IsOpen() const { return renderer != nullptr; }
    // The graphics card's name; empty while closed.
    std::string Name() const;

    // These need an open device. The first draws the screen and waits until that is done.
    void DrawFrame();
    void Capture(Picture& picture);
    // What one camera sees, without overlays.
    void Capture(Camera& camera, Picture& picture);
    void WarmUp(const Material& material, bool skinned);
    FrameStatistics Statistics() const;

    // What Screen's functions stand on.
    Vector2Int ScreenSize() const { return screenSize; }
    bool IsFullScreen() const { return fullScreen; }
    void SetResolution(Vector2Int size, bool newFullScreen);
    std::vector<Vector2Int> DisplaySizes() const;
    Vector2Int WindowSize() const;

private:
    void BeginFrame() override;
    void Render() override;
    FrameRenderer& OpenRenderer() const;
    bool IsShown() const { return window && !windowless; }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
    Vector2Int screenSize = Screen::DefaultSize, lastWindowPixels;
    bool fullScreen = false, windowless = false;
};

} // namespace Torvane
