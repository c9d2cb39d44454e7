/*
 * Draws coloured lines around chosen renderers in two steps. Draw first paints their shapes into a
 * mask, where the colour says which line they get, then covers the affected part of the image with
 * a shader that reads this mask. Both steps use the shared painter, so the image and the full
 * scissors are put back at the end.
 */
#include "engine/render/passes/OutlinePass.h"

#include "engine/content/Content.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/OutlineEffect.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Shader.h"

namespace Torvane {

namespace {

constexpr float OutlineReferenceHeight = 1080;

Color MaskColorOf(const OutlineEffect::Entry& entry) {
    if (entry.erases) return Colors::Black;
    return entry.color == 0 ? Colors::Red : entry.color == 1 ? Colors::Green : Colors::Blue;
}

// The pixels that the items may cover, and a margin.
Rect AreaOf(std::span<const DrawItem> items, const Camera& camera, float margin) {
    Vector2 min(Infinity), max(-Infinity);
    for (const DrawItem& item : items) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 offset = item.bounds.size * Vector3(corner & 1, corner >> 1 & 1, corner >> 2);
            const Vector3 point = camera.WorldToScreenPoint(item.bounds.Min() + offset);
            // A point nearer than the near plane, or behind the camera, has no usable place on the
            // screen, so the whole screen is taken.
            if (point.z < camera.nearClip) return Rect::FromMinMax({}, camera.PixelSize());
            min = glm::min(min, Vector2(point));
            max = glm::max(max, Vector2(point));
        }
    }
    return Rect::FromMinMax(min - margin, max + margin);
}

} // namespace

OutlinePass::OutlinePass(GpuPainter& painter) : painter(painter) {
    lines.SetShader(Load<Shader>("shaders/outline"));
    lines.state.blend = BlendMode::Alpha;
}

void OutlinePass::Draw(const OutlineEffect& effect, const Camera& camera, const RenderTarget& image) {
    queue.Begin(DrawQueue::Purpose::Picture, camera.CurrentView(), camera.CurrentView());
    std::vector<Color> colors; // of the queue's items
    // The mask ignores depth, so what is painted last wins: erasing entries come second to blacken
    // what the others left.
    for (bool erasing : {false, true}) {
        for (const OutlineEffect::Entry& entry : effect.Entries()) {
            if (entry.erases != erasing || !entry.renderer || !entry.renderer->IsActiveAndEnabled()) continue;
            if (!camera.cullingMask.Contains(entry.renderer->Host()->GetLayer())) continue;
            if (const Bounds bounds = entry.renderer->WorldBounds(); queue.Sees(bounds))
                queue.Collect(*entry.renderer, bounds);
            // A renderer may add several items or none. Growing the list to the queue's size gives
            // just the new ones this entry's colour.
            colors.resize(queue.items.size(), MaskColorOf(entry));
        }
    }
    if (queue.items.empty()) return;

    mask.Resize(image.Size());
    mask.Bind();
    painter.Clear(GL_COLOR_BUFFER_BIT);
    painter.SetQueue(queue);
    for (size_t i = 0; i < colors.size(); ++i) painter.DrawSolid({&queue.items[i], 1}, colors[i], DepthTest::Always);

    // Keeps lines in proportion to the picture: a thickness of 2 becomes 4 at a height of 2160,
    // and never falls below one pixel.
    const float thickness = std::max(effect.thickness * float(image.Size().y) / OutlineReferenceHeight, 1.f);
    lines.SetFloat("_Thickness", thickness);
    for (size_t i = 0; i < effect.lineColors.size(); ++i)
        lines.SetColor(fmt::format("_LineColor{}", i), effect.lineColors[i]);
    image.Bind();
    painter.SetScissors(AreaOf(queue.items, camera, thickness + 1));
    painter.DrawFullScreen(lines, DepthTest::Always, mask.ColorTexture());
    painter.SetScissors(std::nullopt);
}

} // namespace Torvane
