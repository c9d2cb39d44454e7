#pragma once

#include "engine/render/View.h"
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
    // Its object's scale, brought within the canvas's bounds of size on the screen as the view shows it.
    Vector3 ShownScale(const View& view) const;

    Ref<Canvas> canvas;
};

} // namespace Torvane
