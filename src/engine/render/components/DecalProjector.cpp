/*
 * Projects a material into the scene as a decal. WorldBounds and Submit share Projection, so the
 * box used for culling matches the view that is painted.
 */
#include "engine/render/components/DecalProjector.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"

namespace Torvane {

REGISTER(DecalProjector);

void DecalProjector::Describe(Fields& f) {
    Renderer::Describe(f);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
    f("fieldOfView", fieldOfView);
    f("aspectRatio", aspectRatio);
    f("nearClip", nearClip);
    f("farClip", farClip);
}

void DecalProjector::OnValidate() { DefaultMaterialTo("materials/blob-shadow"); }

View DecalProjector::Projection() const {
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) / 2);
    const Ref<Transform> pose = GetTransform();
    // Only position and rotation are taken from the transform, which is why scale does nothing.
    return {pose->Position(), pose->Rotation(), halfHeight * Vector2(aspectRatio, 1), nearClip, farClip, orthographic};
}

Bounds DecalProjector::WorldBounds() const {
    const View view = Projection();
    // A perspective projection is widest at the far plane: 60 degrees and a farClip of 4 reach
    // about 2.31 to each side. The box encloses that whole pyramid.
    const Vector2 reach = view.halfSize * (orthographic ? 1 : farClip);
    return Bounds::FromMinMax({-reach, nearClip}, {reach, farClip})
        .Transformed(ComposeMatrix(view.position, view.rotation));
}

void DecalProjector::Submit(DrawQueue& queue) {
    const View view = Projection();
    // An empty or reversed projection adds nothing to the queue.
    if (view.halfSize.x > 0 && view.halfSize.y > 0 && farClip > nearClip) queue.AddDecal(view);
}

} // namespace Torvane
