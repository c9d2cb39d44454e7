#include "engine/ui/WorldCanvasRenderer.h"

#include "engine/render/DrawQueue.h"
#include "engine/ui/Canvas.h"

namespace Torvane {

REGISTER(WorldCanvasRenderer);

void WorldCanvasRenderer::OnValidate() {
    Renderer::OnValidate();
    canvas = FindComponent<Canvas>();
    castShadows = ShadowCasting::Off;
}

// Large enough for any turn about the pivot.
Bounds WorldCanvasRenderer::WorldBounds() const {
    const float reach = Magnitude(canvas->GetRect()->Size() * Vector2(GetTransform()->WorldScale()));
    return {GetTransform()->Position(), Vector3(2 * reach)};
}

void WorldCanvasRenderer::Submit(DrawQueue& queue) {
    if (!canvas->IsEnabled()) return;
    const Transform& pose = *GetTransform();
    const Quaternion rotation = canvas->facesCamera ? queue.CameraView().rotation : pose.Rotation();
    queue.AddDrawList(canvas->Paint(), ComposeMatrix(pose.Position(), rotation, pose.WorldScale()));
}

} // namespace Torvane
