/*
 * Renders the depth of shadow casters, as the sun sees them, into a map of two square halves, and
 * works out the uniforms for looking shadows up in it. Draw sizes the map, draws the near half,
 * lets RefreshFarCascade keep or redraw the far one, and only then binds the map for sampling.
 * Both halves get their view from SunView and go through DrawCascade, sharing one queue.
 */
#include "engine/render/passes/ShadowPass.h"

#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"

namespace Torvane {

namespace {

constexpr int CascadeSides[] = {512, 768, 1024, 1280}; // by ShadowResolution
constexpr float CascadeDepth = 500;
// Of the shadow distance.
constexpr float NearRadius = 0.56f, NearLead = 0.42f, FarRadius = 3.5f, FarDrift = 0.3f;
constexpr float BlurTexels = 3;

// Clip space runs from -1 to 1 but texture coordinates from 0 to 1, so each axis is halved and
// then moved by 0.5.
Matrix4 WorldToShadow(const View& view) { return ComposeMatrix(Vector3(0.5f), {}, Vector3(0.5f)) * view.WorldToClip(); }

} // namespace

float ShadowPass::Draw(const Camera& camera, const Light& sun, FrameUniforms& uniforms) {
    const int side = CascadeSides[int(quality.shadowResolution)];
    // The kept far cascade was drawn for the old side, so it must be dropped before the resize and
    // drawn anew.
    if (map.Size().y != side) far.reset();
    map.Resize({2 * side, side});
    BindTexture(ShadowMapUnit, 0);

    const View eye = camera.CurrentView();
    const float distance = quality.shadowDistance;
    // At a shadow distance of 100 the square is centred 42 ahead of the eye with a radius of 56,
    // so under an overhead sun it spans from 14 behind a level eye to 98 in front.
    const View near = SunView(sun, eye.position + eye.Forward() * distance * NearLead, distance * NearRadius);
    DrawCascade(0, near, camera, RenderScene::Selection::ShadowCasters, uniforms);

    const float texel = 2 * near.halfSize.x / float(side);
    uniforms.shadowMatrix = WorldToShadow(near);
    uniforms.shadowSettings = {sun.shadowStrength, 1.f / float(side), sun.shadowNormalBias * BlurTexels * texel,
                               sun.shadowBias / CascadeDepth};
    // Without a far cascade, every look-up in it lands outside, where nothing is shaded.
    uniforms.farCascade = {2, 2, 0, 0};
    if (quality.shadowCascades > 1) {
        RefreshFarCascade(camera, sun, distance * FarRadius, uniforms);
        // Both views share a rotation and a depth span, so an offset and a scale lead from one to
        // the other: across, 0.56 / 3.5 = 0.16. RefreshFarCascade has filled `far` by now, whether
        // it drew or not.
        const Matrix4 nearToFar = WorldToShadow(far->view) * Inverse(uniforms.shadowMatrix);
        uniforms.farCascade = {Vector3(nearToFar[3]), nearToFar[0].x};
    }
    BindTexture(ShadowMapUnit, map.DepthTexture());
    return distance * (quality.shadowCascades > 1 ? FarRadius * 2 : 1.5f);
}

// It moves in whole texels, or the edges of shadows would crawl.
View ShadowPass::SunView(const Light& sun, Vector3 centre, float radius) const {
    const Quaternion rotation = sun.GetTransform()->Rotation();
    const float texel = 2 * radius / float(map.Size().y);
    // Texels lie along the sun's axes, so the centre is rounded there and then turned back. The
    // texel size comes from the map, which must already have its new side.
    const Vector3 snapped = glm::round(Inverse(rotation) * centre / texel) * texel;
    return {rotation * (snapped + Directions::Back * (CascadeDepth / 2)),
            rotation,
            Vector2(radius),
            sun.shadowNearPlane,
            sun.shadowNearPlane + CascadeDepth,
            true};
}

void ShadowPass::RefreshFarCascade(const Camera& camera, const Light& sun, float radius,
                                   const FrameUniforms& uniforms) {
    const Vector3 centre = camera.GetTransform()->Position();
    const FarCascade wanted{SunView(sun, centre, radius), centre, RenderScene::Get().SceneryRevision(),
                            camera.cullingMask};
    // At a shadow distance of 100 the camera may drift almost 30 before a redraw, little against
    // the radius of 350.
    if (far && far->sceneryRevision == wanted.sceneryRevision && far->cullingMask == wanted.cullingMask &&
        far->view.rotation == wanted.view.rotation && far->view.halfSize == wanted.view.halfSize &&
        Distance(far->centre, centre) < quality.shadowDistance * FarDrift)
        return;
    far = wanted;
    DrawCascade(1, far->view, camera, RenderScene::Selection::StaticShadowCasters, uniforms);
}

// The uniforms come by value, so the sun's projection set here never reaches the caller's.
void ShadowPass::DrawCascade(int half, const View& view, const Camera& camera, RenderScene::Selection selection,
                             FrameUniforms uniforms) {
    queue.Begin(DrawQueue::Purpose::Shadows, view, camera.CurrentView());
    RenderScene::Get().Collect(queue, camera, selection);

    const int side = map.Size().y;
    map.Bind();
    glViewport(half * side, 0, side, side);
    // A viewport does not limit a clear. Without the scissors, clearing the near half would also
    // wipe the far one, which has to last over many frames.
    painter.SetScissors(Rect{float(half * side), 0, float(side), float(side)});
    painter.Clear(GL_DEPTH_BUFFER_BIT);
    painter.SetScissors(std::nullopt);
    uniforms.viewProjection = view.WorldToClip();
    painter.SetFrameUniforms(uniforms);
    painter.SetQueue(queue);
    for (std::span<const DrawItem> items = queue.items; !items.empty();) {
        const size_t count = SharedDrawLength(items);
        painter.DrawSolid(items.first(count), Colors::Black, DepthTest::Visible);
        items = items.subspan(count);
    }
}

} // namespace Torvane
