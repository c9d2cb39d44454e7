#pragma once

#include "engine/render/DrawQueue.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/passes/GpuPainter.h"

namespace Torvane {

class Camera;
class OutlineEffect;

// Draws the outlined renderers into a mask, and lines around the mask's shapes into the image.
class OutlinePass {
public:
    explicit OutlinePass(GpuPainter& painter);

    void Draw(const OutlineEffect& effect, const Camera& camera, const RenderTarget& image);

private:
    GpuPainter& painter;
    RenderTarget mask{RenderTarget::Kind::Color};
    Material lines;
    DrawQueue queue;
};

} // namespace Torvane
