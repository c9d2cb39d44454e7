#pragma once

#include "engine/content/assets/Mesh.h"
#include "engine/render/components/Renderer.h"

namespace Torvane {

// A level sheet of water around its object.
class WaterRenderer : public Renderer {
public:
    WaterRenderer() { castShadows = ShadowCasting::Off; }
    void Describe(Fields& f) override;
    void OnValidate() override;
    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

private:
    Vector2 size{100, 100};
    Mesh sheet;
};

} // namespace Torvane
