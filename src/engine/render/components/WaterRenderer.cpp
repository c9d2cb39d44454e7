/*
 * Draws a flat rectangle that lies in its object's horizontal plane and follows the object's
 * transform.
 */
#include "engine/render/components/WaterRenderer.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"

namespace Torvane {

REGISTER(WaterRenderer);

void WaterRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("size", size);
}

void WaterRenderer::OnValidate() { DefaultMaterialTo("materials/water"); }

Bounds WaterRenderer::WorldBounds() const {
    return Bounds{{}, {size.x, 0, size.y}}.Transformed(GetTransform()->LocalToWorld());
}

void WaterRenderer::Submit(DrawQueue& queue) {
    // The sheet is built once, in the first Submit, from the size at that time: 100 by 100 puts
    // the corners at 50 either way.
    if (sheet.positions.empty()) {
        const Vector2 half = size / 2.f;
        sheet.positions = {{-half.x, 0, -half.y}, {-half.x, 0, half.y}, {half.x, 0, half.y}, {half.x, 0, -half.y}};
        sheet.indices = {0, 1, 2, 0, 2, 3};
        sheet.Finish();
    }
    queue.AddMesh(sheet, GetTransform()->LocalToWorld());
}

} // namespace Torvane
