#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/passes/GpuPainter.h"
#include "engine/render/passes/OutlinePass.h"
#include "engine/render/passes/ShadowPass.h"

namespace Torvane {

class Camera;

// Draws whole frames: for each camera its shadows, the world, outlines and image passes; then the overlays.
class FrameRenderer {
public:
    explicit FrameRenderer(const GraphicsQuality& quality) : quality(quality) {}

    // The image lasts until the next call.
    const RenderTarget& DrawScreen(Vector2Int size);
    const RenderTarget& DrawAlone(Camera& camera);
    void WarmUp(const Material& material, bool skinned);
    FrameStatistics Statistics() const { return painter.statistics; }

private:
    void BeginImage(Vector2Int size);
    void DrawCamera(Camera& camera);
    void DrawWorld(const Camera& camera, const ViewLighting& lighting);
    void DrawItems(std::span<const DrawItem> items, const ViewLighting& lighting);
    void DrawLines(Camera& camera);
    void ApplyImagePass(Ref<Material> material);
    void DrawOverlays();

    const GraphicsQuality& quality;
    GpuPainter painter{quality};
    ShadowPass shadows{painter, quality};
    OutlinePass outlines{painter};
    // An image pass reads the one, fills the other, and swaps them.
    RenderTarget image{RenderTarget::Kind::ColorAndDepth}, spare{RenderTarget::Kind::ColorAndDepth};
    RenderTarget sceneDepth{RenderTarget::Kind::Depth};
    // A new image starts black. That clear waits for the first camera, whose own clear makes it needless unless the
    // camera keeps what lies beneath: on its own it would cost the rasteriser a pass over every pixel.
    bool blackPending = false;
    DrawQueue queue;
};

} // namespace Torvane
