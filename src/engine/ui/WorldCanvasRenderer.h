#pragma once

#include "engine/render/components/Renderer.h"

namespace Torvane {

class Canvas;

// Shows a world canvas to the cameras. The canvas adds it to its object.
class WorldCanvasRenderer : public Renderer {
public:
    void OnValidate() override;
    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

private:
    Ref<Canvas> canvas;
};

} // namespace Torvane
