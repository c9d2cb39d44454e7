/*
 * Keeps the enabled renderers in one unordered array and picks from it what a draw queue should
 * hold. Each renderer stores its own index, which Add sets, Remove hands on and ForgetBounds uses
 * to find the entry. Collect caches the bounds of static renderers, tests each entry by frustum,
 * layer, shadow mode and distance, lets the survivors submit their geometry, and finally sorts the
 * queue.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/terrain/TerrainRenderer.h"
#include "engine/scene/World.h"

namespace Torvane {

namespace {

// Radii, as shares of half the picture's height, below which a thing is not worth drawing.
constexpr float SmallestVisible = 0.012f, SmallestCaster = 0.04f;
// Scenery with a larger radius is a landmark, which the terrain's tree distance does not hide.
constexpr float LandmarkRadius = 9;

bool IsBeyondLayerDistance(const Camera& camera, const DrawQueue& queue, int layer, const Bounds& bounds) {
    // A negative layer turns into a huge index here and so counts as having no limit, like a
    // missing or zero distance.
    if (size_t(layer) >= camera.layerCullDistances.size() || camera.layerCullDistances[layer] <= 0) return false;
    const View& view = queue.CameraView();
    const float distance = camera.sphericalLayerCulling
                               ? queue.DistanceTo(bounds)
                               : Dot(bounds.ClosestPoint(view.position) - view.position, view.Forward());
    return distance > camera.layerCullDistances[layer];
}

// The scenery and shadow tests apply even to a renderer with its own cullDistance, which replaces
// only the last test. With a 55 degree view, halfSize.y is about 0.52, so a radius of 1 vanishes
// from the picture beyond about 160 units and from shadows beyond about 48.
bool IsTooFar(const Renderer& renderer, const Bounds& bounds, const DrawQueue& queue, float sceneryDistance) {
    const float distance = queue.DistanceTo(bounds), radius = Magnitude(bounds.Extents());
    if (renderer.IsStatic() && radius < LandmarkRadius && distance > sceneryDistance) return true;
    if (queue.IsForShadows() && radius < distance * queue.CameraView().halfSize.y * SmallestCaster) return true;
    if (renderer.cullDistance > 0) return distance > renderer.cullDistance;
    return radius < distance * queue.CameraView().halfSize.y * SmallestVisible;
}

} // namespace

RenderScene& RenderScene::Get() { return World::Get<RenderScene>(); }

void RenderScene::Add(Renderer& renderer) {
    renderer.sceneIndex = entries.size();
    entries.push_back({std::nullopt, renderer.IsStatic(), &renderer});
    sceneryRevision += renderer.IsStatic();
}

void RenderScene::Remove(Renderer& renderer) {
    if (!renderer.sceneIndex) return;
    // The last entry fills the gap, so its renderer must learn its new index. This also holds when
    // the removed entry is itself the last, since the index is reset afterwards.
    Entry& gap = entries[*renderer.sceneIndex] = entries.back();
    if (gap.renderer) gap.renderer->sceneIndex = renderer.sceneIndex;
    entries.pop_back();
    renderer.sceneIndex.reset();
    sceneryRevision += renderer.IsStatic();
}

void RenderScene::ForgetBounds(const Renderer& renderer) {
    if (!renderer.sceneIndex) return;
    // The next Collect that reaches this entry measures its bounds again.
    entries[*renderer.sceneIndex].staticBounds.reset();
    ++sceneryRevision;
}

void RenderScene::Collect(DrawQueue& queue, const Camera& camera, Selection selection) {
    const bool cullsByDistance = !camera.orthographic;
    // Only the first enabled terrain sets the scenery distances, and an orthographic camera has
    // none.
    const TerrainDetail* detail = cullsByDistance && !terrains.empty() ? &terrains.front()->detail : nullptr;
    const float sceneryDistance = detail ? detail->treeDistance : Infinity;
    queue.coarseSceneryDistance = detail ? detail->treeBillboardDistance : Infinity;
    // The picture leaves out what only casts shadows; shadow passes leave out what casts none.
    const ShadowCasting leftOut = selection == Selection::All ? ShadowCasting::ShadowsOnly : ShadowCasting::Off;

    // By index, since a renderer may enable another while it submits.
    for (size_t index = 0; index < entries.size(); ++index) {
        // Fetched anew for each index, because a renderer added during queue.Collect may
        // reallocate the array. The reference must not be used after that call.
        Entry& entry = entries[index];
        // Rejects static scenery by its cached box before touching the renderer itself.
        if (entry.staticBounds && !queue.Sees(*entry.staticBounds)) continue;
        if (!entry.renderer || (selection == Selection::StaticShadowCasters && !entry.isStatic)) continue;
        Renderer& renderer = *entry.renderer;
        const int layer = renderer.Host()->GetLayer();
        if (renderer.castShadows == leftOut || !camera.cullingMask.Contains(layer)) continue;

        const Bounds bounds = entry.staticBounds ? *entry.staticBounds : renderer.WorldBounds();
        if (entry.isStatic) entry.staticBounds = bounds;
        if (!queue.Sees(bounds) || IsBeyondLayerDistance(camera, queue, layer, bounds)) continue;
        if (!cullsByDistance || !IsTooFar(renderer, bounds, queue, sceneryDistance)) queue.Collect(renderer, bounds);
    }
    queue.Sort();
}

} // namespace Torvane
