#pragma once

#include "engine/render/View.h"
#include "engine/render/components/Renderer.h"

namespace Torvane {

// Paints its material along its forward axis on the renderers that receive decals. By default it is a blob shadow.
// Its object's scale has no effect.
class DecalProjector : public Renderer {
public:
    bool orthographic = true;
    float orthographicSize = 1; // half of the picture's height
    float fieldOfView = 60;
    float aspectRatio = 1; // width over height
    float nearClip = 0.1f, farClip = 4;

    DecalProjector() { castShadows = ShadowCasting::Off; }
    void Describe(Fields& f) override;
    void OnValidate() override;
    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

private:
    View Projection() const;
};

} // namespace Torvane
