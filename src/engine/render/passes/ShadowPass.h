#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/passes/GpuPainter.h"

#include <optional>

namespace Torvane {

// The sun's shadow map, in two halves. The near cascade lies in front of the camera and is drawn every frame; the
// far one lies around it, holds only static scenery, and is drawn again only when it has gone stale.
class ShadowPass {
public:
    ShadowPass(GpuPainter& painter, const GraphicsQuality& quality) : painter(painter), quality(quality) {}

    // Fills in the uniforms' shadow members, and tells how far from the camera the shadows reach.
    float Draw(const Camera& camera, const Light& sun, FrameUniforms& uniforms);

private:
    struct FarCascade {
        View view;
        Vector3 centre;
        uint32_t sceneryRevision, cullingMask;
    };

    View SunView(const Light& sun, Vector3 centre, float radius) const;
    void RefreshFarCascade(const Camera& camera, const Light& sun, float radius, const FrameUniforms& uniforms);
    void DrawCascade(int half, const View& view, const Camera& camera, RenderScene::Selection selection,
                     FrameUniforms uniforms);

    GpuPainter& painter;
    const GraphicsQuality& quality;
    RenderTarget map{RenderTarget::Kind::ShadowMap};
    DrawQueue queue;
    std::optional<FarCascade> far;
};

} // namespace Torvane
