#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Ray.h"
#include "engine/physics/geometry/Visitor.h"

#include <memory>

struct btDbvt;
struct btDbvtNode;

namespace Torvane {

class Collider;

// Finds colliders by their bounds. Visitors must leave the tree as it is.
class ColliderTree {
public:
    using Leaf = btDbvtNode;

    ColliderTree();
    ~ColliderTree();

    Leaf* Insert(Collider& collider, const Bounds& bounds);
    void Move(Leaf* leaf, const Bounds& bounds);
    void Remove(Leaf* leaf);
    // Cheap unless many colliders have arrived since the last time.
    void Rebalance();

    void Visit(const Bounds& within, Visitor<Collider&> visit) const;
    // Visits what a box of the given half size meets along the ray. The visitor may shorten `length`.
    void VisitAlong(const Ray& ray, Vector3 extents, const float& length, Visitor<Collider&> visit) const;

private:
    std::unique_ptr<btDbvt> tree;
    int arrivals = 0;
};

} // namespace Torvane
