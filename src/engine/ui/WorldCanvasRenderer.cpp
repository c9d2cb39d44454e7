/*
 * Submits a canvas's draw list to each queue, with a pose worked out for that queue's camera, so
 * two views can show one canvas at different turns and scales. OnValidate must have found the
 * canvas before bounds or submission are asked for, as both use it untested.
 */
#include "engine/ui/WorldCanvasRenderer.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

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
    queue.AddDrawList(canvas->Paint(), ComposeMatrix(pose.Position(), rotation, ShownScale(queue.CameraView())));
}

Vector3 WorldCanvasRenderer::ShownScale(const View& view) const {
    const Vector3 scale = GetTransform()->WorldScale();
    if (view.orthographic || (canvas->minScreenScale <= 0 && canvas->maxScreenScale <= 0)) return scale;
    const float depth = Dot(GetTransform()->Position() - view.position, view.Forward());
    // At no depth, or with no height, the divisions below would have a zero or negative divisor.
    if (depth <= view.nearClip || scale.y <= 0) return scale;
    // The world's length that a unit of a screen canvas covers at that depth.
    const float screenUnit = 2 * view.halfSize.y * depth * Canvas::Scale() / float(Screen::Height());
    const float shown = scale.y / screenUnit;
    // If 0.5 is shown and the minimum is 1, the scale doubles. The maximum is applied last, so it
    // wins should the two limits conflict.
    float bounded = canvas->minScreenScale > 0 ? std::max(shown, canvas->minScreenScale) : shown;
    if (canvas->maxScreenScale > 0) bounded = std::min(bounded, canvas->maxScreenScale);
    return scale * (bounded / shown);
}

} // namespace Torvane
