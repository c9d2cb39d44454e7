/*
 * Keeps one Bullet bounding volume tree for each layer, made when the first collider of that layer
 * arrives. A search first narrows the layers to those wanted and occupied, then descends each tree
 * through the nodes whose volume passes its test, handing the colliders at the leaves to the
 * visitor. The leaf that an insertion returns is the handle for later moves and removal, which
 * need the same layer with it.
 */
#include "engine/physics/geometry/ColliderTree.h"

#include "engine/physics/geometry/BulletMaths.h"
#include "engine/physics/geometry/WorldShape.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <bit>

namespace Torvane {

namespace {

// A leaf that has moved is given this much room, so that it stays where it is for the next few frames.
constexpr float RoomToMove = 0.5f;

// The small addition to the half size leaves even flat bounds with some thickness.
btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.Extents() + 0.001f));
}

template <class Test> void VisitLeaves(const btDbvtNode* node, const Test& reaches, Visitor<Collider&> visit) {
    for (; node && reaches(node->volume); node = node->childs[1]) {
        if (node->isleaf()) return visit(*static_cast<Collider*>(node->data));
        // The second child lies apart in memory: it is fetched while the first one is searched.
        __builtin_prefetch(node->childs[1]);
        // Only the first child costs a recursive call; the loop itself goes on to the second.
        VisitLeaves(node->childs[0], reaches, visit);
    }
}

} // namespace

ColliderTree::ColliderTree() = default;
ColliderTree::~ColliderTree() = default;

ColliderTree::Leaf* ColliderTree::Insert(Collider& collider, const Bounds& bounds, int layer) {
    Layer& into = layers[layer & 31];
    if (!into.tree) into.tree = std::make_unique<btDbvt>();
    ++into.arrivals;
    occupied.bits |= LayerMask::Of(layer).bits;
    return into.tree->insert(VolumeOf(bounds), &collider);
}

void ColliderTree::Move(Leaf* leaf, int layer, const Bounds& bounds) {
    btDbvtVolume volume = VolumeOf(bounds);
    layers[layer & 31].tree->update(leaf, volume, RoomToMove);
}

void ColliderTree::Remove(Leaf* leaf, int layer) {
    btDbvt& tree = *layers[layer & 31].tree;
    tree.remove(leaf);
    // The emptied tree is kept for later arrivals; only its bit goes, so that searches skip it.
    if (!tree.m_root) occupied.bits &= ~LayerMask::Of(layer).bits;
}

void ColliderTree::Rebalance() {
    for (Layer& layer : layers) {
        // A layer of 200 leaves is rebuilt once 164 have arrived since the last time.
        if (!layer.tree || layer.arrivals < 64 + layer.tree->m_leaves / 2) continue;
        layer.arrivals = 0;
        layer.tree->optimizeTopDown(8);
    }
}

template <class Test>
void ColliderTree::VisitLayers(LayerMask wanted, const Test& reaches, Visitor<Collider&> visit) const {
    // Each round clears the lowest set bit, so 0b1010 visits layer 1, then 3. A bit is set only
    // after its tree exists, so the pointer needs no test here.
    for (uint32_t left = wanted.bits & occupied.bits; left != 0; left &= left - 1)
        VisitLeaves(layers[std::countr_zero(left)].tree->m_root, reaches, visit);
}

void ColliderTree::Visit(const Bounds& within, LayerMask wanted, Visitor<Collider&> visit) const {
    const btDbvtVolume volume = VolumeOf(within);
    VisitLayers(
        wanted, [&](const btDbvtVolume& other) { return ::Intersect(other, volume); }, visit);
}

void ColliderTree::VisitAlong(const Ray& ray, Vector3 extents, const float& length, LayerMask wanted,
                              Visitor<Collider&> visit) const {
    const auto reaches = [&](const btDbvtVolume& volume) {
        const Vector3 min = FromBullet(volume.Mins()) - extents, max = FromBullet(volume.Maxs()) + extents;
        // `length` is read anew for each node, so once a visitor shortens it, nodes farther along
        // the ray are dropped.
        return !RaySpan{0, length}.Within(ray, min, max).IsEmpty();
    };
    VisitLayers(wanted, reaches, visit);
}

} // namespace Torvane
