#include "engine/physics/geometry/ColliderTree.h"

#include "engine/physics/geometry/BulletMaths.h"
#include "engine/physics/geometry/WorldShape.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace Torvane {

namespace {

// A leaf that has moved is given this much room, so that it stays where it is for the next few frames.
constexpr float RoomToMove = 0.5f;

btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.Extents() + 0.001f));
}

template <class Test> void VisitLeaves(const btDbvtNode* node, const Test& reaches, Visitor<Collider&> visit) {
    for (; node && reaches(node->volume); node = node->childs[1]) {
        if (node->isleaf()) return visit(*static_cast<Collider*>(node->data));
        VisitLeaves(node->childs[0], reaches, visit);
    }
}

} // namespace

ColliderTree::ColliderTree() : tree(std::make_unique<btDbvt>()) {}
ColliderTree::~ColliderTree() = default;

ColliderTree::Leaf* ColliderTree::Insert(Collider& collider, const Bounds& bounds) {
    ++arrivals;
    return tree->insert(VolumeOf(bounds), &collider);
}

void ColliderTree::Move(Leaf* leaf, const Bounds& bounds) {
    btDbvtVolume volume = VolumeOf(bounds);
    tree->update(leaf, volume, RoomToMove);
}

void ColliderTree::Remove(Leaf* leaf) { tree->remove(leaf); }

void ColliderTree::Rebalance() {
    if (arrivals < 64 + tree->m_leaves / 2) return;
    arrivals = 0;
    tree->optimizeTopDown(8);
}

void ColliderTree::Visit(const Bounds& within, Visitor<Collider&> visit) const {
    const btDbvtVolume wanted = VolumeOf(within);
    VisitLeaves(
        tree->m_root, [&](const btDbvtVolume& volume) { return ::Intersect(volume, wanted); }, visit);
}

void ColliderTree::VisitAlong(const Ray& ray, Vector3 extents, const float& length, Visitor<Collider&> visit) const {
    const auto reaches = [&](const btDbvtVolume& volume) {
        const Vector3 min = FromBullet(volume.Mins()) - extents, max = FromBullet(volume.Maxs()) + extents;
        return !RaySpan{0, length}.Within(ray, min, max).IsEmpty();
    };
    VisitLeaves(tree->m_root, reaches, visit);
}

} // namespace Torvane
