/*
 * Collects what renderers want drawn in one pass and sorts it into drawing order. Begin empties
 * the queue, Collect notes a renderer's common data in `current` and lets it call the Add methods,
 * which copy that into new items, and Sort comes after the last of them. Items point to renderers,
 * materials, meshes and lists without owning them, so these must outlive the use of the queue.
 * Sort also brings together items that CanShareDraw accepts, so that SharedDrawLength can count
 * them as a run.
 */
#include "engine/render/DrawQueue.h"

#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace Torvane {

namespace {

// The order of the tests matters: a Hidden depth test decides before the blend mode is looked at,
// and an opaque material that ignores depth still goes with the blended ones.
DrawStage StageOf(const RenderState& state, const Renderer& renderer) {
    if (state.depthTest == DepthTest::Hidden) return DrawStage::Hidden;
    if (state.blend != BlendMode::Opaque || state.depthTest == DepthTest::Always) return DrawStage::Blended;
    return renderer.receiveDecals ? DrawStage::DecalReceivers : DrawStage::Opaque;
}

bool IsMirrored(const Matrix4& model) { return glm::determinant(glm::mat3(model)) < 0; }

// Over the parts of CanShareDraw that are cheap to hash.
struct ShareKeyHash {
    // Uses only values that CanShareDraw compares, so items that can share a draw hash alike, as
    // the map requires.
    size_t operator()(const DrawItem* item) const {
        const std::hash<const void*> hash;
        return (hash(item->mesh) * 31 + hash(item->material)) * 31 + item->indices.firstIndex;
    }
};
struct SharesDraw {
    bool operator()(const DrawItem* a, const DrawItem* b) const { return CanShareDraw(*a, *b); }
};

} // namespace

// Items without a mesh, such as quads and draw lists, share with nothing, not even themselves.
// Skinned items are kept apart as well.
bool CanShareDraw(const DrawItem& a, const DrawItem& b) {
    const bool opaque = a.stage == DrawStage::Opaque || a.stage == DrawStage::DecalReceivers;
    if (!opaque || a.stage != b.stage || a.order != b.order || !a.mesh || a.mesh != b.mesh) return false;
    if (a.material != b.material || a.indices != b.indices || a.boneCount > 0 || b.boneCount > 0) return false;
    if (a.renderer->receiveShadows != b.renderer->receiveShadows) return false;
    const auto twoSided = [](const DrawItem& item) { return item.renderer->castShadows == ShadowCasting::TwoSided; };
    // Mirroring reverses the winding of the triangles, so mirrored and plain copies cannot use the
    // same facing in one draw.
    if (twoSided(a) != twoSided(b) || IsMirrored(a.model) != IsMirrored(b.model)) return false;
    // Comparing the pointers first spares the comparison by value for items of one renderer.
    return a.properties == b.properties || a.properties->HasSameValues(*b.properties);
}

// Counts from the front and stops at the first item that differs, so it needs a sorted, non-empty
// span; the first item always counts.
size_t SharedDrawLength(std::span<const DrawItem> items) {
    size_t count = 1;
    while (count < items.size() && CanShareDraw(items.front(), items[count])) ++count;
    return count;
}

// The two views may differ: the frustum comes from the first, while distances are measured from
// the second.
void DrawQueue::Begin(Purpose newPurpose, const View& view, const View& newCamera) {
    purpose = newPurpose;
    camera = newCamera;
    frustum = Frustum(view);
    items.clear();
    corners.clear();
    boneRows.clear();
}

void DrawQueue::Collect(Renderer& renderer, const Bounds& bounds) {
    current.renderer = &renderer;
    current.properties = &renderer.Properties();
    current.bounds = bounds;
    current.distance = Distance(bounds.center, camera.position);
    renderer.Submit(*this);
}

// Measures to the nearest point of the bounds, whereas the distance that items are sorted by goes
// to the centre.
float DrawQueue::DistanceTo(const Bounds& bounds) const {
    return Distance(bounds.ClosestPoint(camera.position), camera.position);
}

// Null means nothing to draw: no material, no shader, or a stage that casts no shadow in a shadow
// pass. The pointer holds only until the next item is added, which may move the array.
DrawItem* DrawQueue::AddItem(const Material* material, const Matrix4& model) {
    if (!material || !material->GetShader()) return nullptr;
    const DrawStage stage = StageOf(material->state, *current.renderer);
    if (IsForShadows() && stage != DrawStage::DecalReceivers && stage != DrawStage::Opaque) return nullptr;
    DrawItem& item = items.emplace_back(current);
    item.stage = stage;
    item.order = material->order;
    item.material = material;
    item.model = model;
    return &item;
}

void DrawQueue::AddMesh(const Mesh& mesh, const Matrix4& model, std::span<const Matrix4> boneMatrices) {
    const std::vector<Ref<Material>>& materials = current.renderer->Materials();
    if (materials.empty()) return;
    // Each bone takes three rows, so after 60 rows the next mesh starts at bone 20. The fourth row
    // of an affine matrix is constant and is left out.
    const auto firstBone = uint32_t(boneRows.size() / 3);
    for (const Matrix4& bone : boneMatrices) {
        const Matrix4 rows = glm::transpose(bone);
        boneRows.insert(boneRows.end(), {rows[0], rows[1], rows[2]});
    }
    // The shorter list is stretched. One material on three submeshes serves them all; with three
    // materials on two submeshes, the third draws the whole mesh once more.
    for (size_t pass = 0; pass < std::max(materials.size(), mesh.submeshes.size()); ++pass) {
        DrawItem* item = AddItem(materials[std::min(pass, materials.size() - 1)].Get(), model);
        if (!item) continue;
        item->mesh = &mesh;
        item->indices = pass < mesh.submeshes.size() ? mesh.submeshes[pass] : Submesh{0, uint32_t(mesh.indices.size())};
        item->firstBone = firstBone;
        item->boneCount = uint32_t(boneMatrices.size());
    }
}

// Replaces the renderer's bounds and distance with the piece's own, so that pieces of one renderer
// sort separately.
void DrawQueue::AddPiece(const Mesh& mesh, const Matrix4& model, const Material& material, const Bounds& bounds) {
    DrawItem* item = AddItem(&material, model);
    if (!item) return;
    item->mesh = &mesh;
    item->indices = {0, uint32_t(mesh.indices.size())};
    item->bounds = bounds;
    item->distance = Distance(bounds.center, camera.position);
}

void DrawQueue::AddQuads(std::span<const WorldQuad> quads) {
    const size_t first = corners.size();
    for (const WorldQuad& quad : quads) {
        const auto color = ToBytes(quad.color);
        corners.insert(corners.end(), {{quad.center - quad.halfRight - quad.halfUp, {0, 1}, color},
                                       {quad.center - quad.halfRight + quad.halfUp, {0, 0}, color},
                                       {quad.center + quad.halfRight + quad.halfUp, {1, 0}, color},
                                       {quad.center + quad.halfRight - quad.halfUp, {1, 1}, color}});
    }
    AddCornersSince(first);
}

// The corners must come in fours, since the index range is worked out per quad.
void DrawQueue::AddCorners(std::span<const WorldVertex> newCorners) {
    const size_t first = corners.size();
    corners.insert(corners.end(), newCorners.begin(), newCorners.end());
    AddCornersSince(first);
}

void DrawQueue::AddCornersSince(size_t firstCorner) {
    if (firstCorner == corners.size()) return;
    // Four corners make six indices: corners 8 to 15 give first index 12 and count 12. If no item
    // is made the corners stay unused, and later quads still count from the right place.
    if (DrawItem* item = AddItem(current.renderer->GetMaterial().Get(), {}))
        item->indices = {uint32_t(firstCorner / 4 * 6), uint32_t((corners.size() - firstCorner) / 4 * 6)};
}

void DrawQueue::AddDecal(const View& projection) {
    if (IsForShadows()) return;
    // The inverse takes the projection's clip space back to the world, as the item's model matrix.
    // The stage is set afterwards, so it replaces the one drawn from the material.
    if (DrawItem* item = AddItem(current.renderer->GetMaterial().Get(), Inverse(projection.WorldToClip())))
        item->stage = DrawStage::Decals;
}

// Bypasses AddItem, which would refuse an item without a material.
void DrawQueue::AddDrawList(const DrawList& list, const Matrix4& listToWorld) {
    if (IsForShadows()) return;
    DrawItem& item = items.emplace_back(current);
    item.stage = DrawStage::Blended;
    item.list = &list;
    item.model = listToWorld;
}

void DrawQueue::Sort() {
    std::ranges::stable_sort(items, {}, [](const DrawItem& item) {
        const bool blended = item.stage == DrawStage::Blended || item.stage == DrawStage::Decals;
        // Blended items and decals go far to near, as each covers what lies behind: distances 2
        // and 9 sort as -9, -2. The others go near to far, so that near ones can hide far ones
        // early. Equal keys keep the order they were added in.
        return std::tuple(item.stage, item.order, blended ? -item.distance : item.distance);
    });
    for (auto first = items.begin(); first != items.end();) {
        const auto end = std::find_if(first, items.end(), [&](const DrawItem& item) {
            return item.stage != first->stage || item.order != first->order;
        });
        // Blended stages are left alone, since regrouping would break their order by distance.
        if (first->stage == DrawStage::Opaque || first->stage == DrawStage::DecalReceivers)
            GatherSharedDraws({first, end});
        first = end;
    }
}

void DrawQueue::GatherSharedDraws(std::span<DrawItem> run) {
    // Each item ranks with the first of those that it can share a draw with.
    std::unordered_map<const DrawItem*, size_t, ShareKeyHash, SharesDraw> firsts;
    ranks.clear();
    // The map's keys point into the run, so no item may move until the ranks are complete. Items
    // A, B, A get the ranks 0, 1, 0.
    for (size_t i = 0; i < run.size(); ++i) ranks.push_back(firsts.try_emplace(&run[i], i).first->second);
    if (firsts.size() == run.size()) return;
    order.resize(run.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Ranks 0, 1, 0 give the order 0, 2, 1, so both A come before B. Each group takes the place of
    // its nearest member, and stability keeps near to far within it.
    std::ranges::stable_sort(order, {}, [&](size_t i) { return ranks[i]; });
    // Copied first, because writing in place would overwrite items that are still to be read.
    gathered.assign(run.begin(), run.end());
    for (size_t i = 0; i < run.size(); ++i) run[i] = gathered[order[i]];
}

} // namespace Torvane
