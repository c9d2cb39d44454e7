/*
 * Draws a frame into one image by taking a GpuPainter through the passes of each camera.
 * DrawScreen and DrawAlone begin an image and hand cameras to DrawCamera, which draws shadows,
 * fills the queue, uploads the frame uniforms and draws the world, followed by outlines, lines and
 * image passes. These steps share `image` and the depth that the world leaves in it, so their
 * order matters: lines test against that depth, and an image pass swaps it away.
 */
#include "engine/render/passes/FrameRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Overlays.h"
#include "engine/render/RenderScene.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/OutlineEffect.h"

#include <algorithm>

namespace Torvane {

namespace {

constexpr size_t MaxLampsInView = 12;
// In multiples of its range: farther away, a lamp's pool of light is not worth its cost.
constexpr float LampVisibility = 12;

std::vector<PointLight> LampsIn(const View& view) {
    const Frustum frustum(view);
    std::vector<PointLight> lamps;
    for (const Ref<Light>& light : RenderScene::Get().lights) {
        if (light->type != LightType::Point || light->intensity <= 0) continue;
        const Vector3 position = light->GetTransform()->Position();
        if (Distance(position, view.position) < light->range * LampVisibility &&
            frustum.Touches({position, Vector3(2 * light->range)}))
            lamps.push_back({position, light->range, EmittedLight(*light)});
    }
    // Distance counts in ranges: a lamp of range 10 at 20 units (2) goes before one of range 2 at
    // 10 units (5). ChosenLamps relies on this order when more lamps reach an item than it can
    // hold.
    std::ranges::sort(lamps, {},
                      [&](const PointLight& lamp) { return Distance(lamp.position, view.position) / lamp.range; });
    lamps.resize(std::min(lamps.size(), MaxLampsInView));
    return lamps;
}

Ref<Material> SkyOf(const Camera& camera) {
    if (camera.background != CameraBackground::Sky) return nullptr;
    const Ref<SkyOverride> own = camera.FindComponent<SkyOverride>();
    if (own && own->IsEnabled() && own->material) return own->material;
    const Ref<Atmosphere> atmosphere = Atmosphere::Current();
    return atmosphere ? atmosphere->sky : nullptr;
}

} // namespace

const RenderTarget& FrameRenderer::DrawScreen(Vector2Int size) {
    BeginImage(size);
    for (const Ref<Camera>& camera : Camera::All())
        if (camera && camera->DrawsScreen()) DrawCamera(*camera);
    // Still pending if no camera drew. Without this clear the overlays would land on whatever an
    // earlier frame left in the image.
    if (std::exchange(blackPending, false)) {
        image.Bind();
        painter.Clear(GL_COLOR_BUFFER_BIT, Colors::Black);
    }
    DrawOverlays();
    return image;
}

const RenderTarget& FrameRenderer::DrawAlone(Camera& camera) {
    BeginImage(camera.PixelSize());
    DrawCamera(camera);
    return image;
}

void FrameRenderer::WarmUp(const Material& material, bool skinned) {
    // Even draws that nobody sees need a target, so one pixel is made if there has been no frame
    // yet.
    if (image.Size().x == 0) BeginImage({1, 1});
    image.Bind();
    painter.SetFrameUniforms({View(), image.Size(), nullptr, nullptr});
    painter.WarmUp(material, skinned);
}

void FrameRenderer::BeginImage(Vector2Int size) {
    painter.BeginFrame();
    image.Resize(size);
    blackPending = true;
}

void FrameRenderer::DrawCamera(Camera& camera) {
    const View view = camera.CurrentView();
    const Ref<Light> sun = Light::Sun();
    FrameUniforms uniforms(view, image.Size(), sun.Get(), Atmosphere::Current().Get());
    ViewLighting lighting{LampsIn(view)};
    // The upload further down waits for this pass, which is handed the same uniforms. If the pass
    // is skipped, shadowReach stays 0 and IsShadowed finds nothing within reach.
    if (sun && sun->shadowStrength > 0 && quality.shadows != ShadowQuality::Off && quality.shadowDistance > 0)
        lighting.shadowReach = shadows.Draw(camera, *sun, uniforms);

    queue.Begin(DrawQueue::Purpose::Picture, view, view);
    RenderScene::Get().Collect(queue, camera, RenderScene::Selection::All);
    painter.SetFrameUniforms(uniforms);
    DrawWorld(camera, lighting);

    if (const Ref<OutlineEffect> effect = camera.FindComponent<OutlineEffect>(); effect && effect->IsEnabled())
        outlines.Draw(*effect, camera, image);
    DrawLines(camera);
    for (const Ref<Material>& material : camera.imagePasses) ApplyImagePass(material);
    // These effects cover the whole image: what earlier cameras left in it goes through them too,
    // while cameras drawn later paint over the result.
    if (Camera::Main() == &camera)
        for (const Ref<ImageEffect>& effect : RenderScene::Get().imageEffects) ApplyImagePass(effect->material);
}

void FrameRenderer::DrawWorld(const Camera& camera, const ViewLighting& lighting) {
    const std::span<const DrawItem> items = queue.items;
    // The search needs the items sorted by stage. Decals and later stages wait until the sky is
    // drawn, so that they lie over it.
    const auto decals = std::ranges::lower_bound(items, DrawStage::Decals, {}, &DrawItem::stage);

    image.Bind();
    const bool keeps = camera.background == CameraBackground::Keep;
    // The exchange must stay left of the &&: it then takes the flag even if the camera does not
    // keep, and DrawScreen cannot blacken the finished image afterwards.
    if (std::exchange(blackPending, false) && keeps) painter.Clear(GL_COLOR_BUFFER_BIT, Colors::Black);
    painter.Clear((keeps ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                  camera.backgroundColor);
    painter.SetQueue(queue);
    DrawItems({items.begin(), decals}, lighting);
    if (const Ref<Material> sky = SkyOf(camera); sky && sky->GetShader())
        painter.DrawFullScreen(*sky, DepthTest::Visible);

    // A shader cannot reliably sample the depth buffer it is drawing against, so it gets a copy,
    // made only if some item needs it.
    if (std::any_of(decals, items.end(), [&](const DrawItem& item) { return painter.NeedsSceneDepth(item); })) {
        sceneDepth.Resize(image.Size());
        image.CopyTo(sceneDepth, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        BindTexture(SceneDepthUnit, sceneDepth.DepthTexture());
        image.Bind();
    }
    DrawItems({decals, items.end()}, lighting);
}

void FrameRenderer::DrawItems(std::span<const DrawItem> items, const ViewLighting& lighting) {
    while (!items.empty()) {
        const size_t count = SharedDrawLength(items);
        if (items.front().list)
            painter.Draw(*items.front().list, queue.CameraView().WorldToClip() * items.front().model, true);
        else
            painter.Draw(items.first(count), lighting);
        items = items.subspan(count);
    }
}

void FrameRenderer::DrawLines(Camera& camera) {
    // This call comes before TakeLines, so lines added in the course of it still reach this image.
    // No target is bound here: DrawWorld and the outline pass both leave `image` bound.
    camera.Rendered();
    std::vector<WorldVertex> tested, untested;
    for (const Camera::Line& line : camera.TakeLines())
        for (Vector3 end : {line.start, line.end})
            (line.depthTest ? tested : untested).push_back({end, {}, ToBytes(line.color)});
    painter.DrawLines(tested, DepthTest::Visible);
    painter.DrawLines(untested, DepthTest::Always);
}

void FrameRenderer::ApplyImagePass(Ref<Material> material) {
    if (!material || !material->GetShader()) return;
    spare.Resize(image.Size());
    spare.Bind();
    painter.DrawFullScreen(*material, DepthTest::Always, image.ColorTexture());
    // The depth buffers change places as well, and the pass writes no depth, so `image` no longer
    // holds the world's.
    std::swap(image, spare);
}

void FrameRenderer::DrawOverlays() {
    Overlays overlays;
    Overlays::Collecting()(overlays);
    if (overlays.Entries().empty()) return;
    image.Bind();
    // Of what the world left, only masks would read the stencil, and nothing here the depth.
    const auto masks = [](const Overlays::Entry& entry) {
        return std::ranges::any_of(entry.list->Batches(), [](const DrawList::Batch& batch) {
            return batch.state.stencil != StencilMode::Off;
        });
    };
    if (std::ranges::any_of(overlays.Entries(), masks)) painter.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Puts the origin at the lower left: in an image 1920 wide, x of 0, 960 and 1920 become -1, 0
    // and 1.
    const Matrix4 pixelsToClip = ComposeMatrix({-1, -1, 0}, {}, {2.f / Vector2(image.Size()), 1});
    for (const Overlays::Entry& entry : overlays.Entries()) painter.Draw(*entry.list, pixelsToClip, false);
}

} // namespace Torvane
