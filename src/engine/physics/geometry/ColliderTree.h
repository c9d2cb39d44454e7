#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Ray.h"
#include "engine/physics/geometry/Visitor.h"
#include "engine/scene/LayerMask.h"

#include <array>
#include <memory>

struct btDbvt;
struct btDbvtNode;

namespace Torvane {

class Collider;

// Finds colliders by their bounds, among those of the layers asked for: each layer has a tree of its own, so that a
// search passes by the colliders of the layers that it leaves out. Visitors must leave the tree as it is.
class ColliderTree {
public:
    using Leaf = btDbvtNode;

    ColliderTree();
    ~ColliderTree();

    // A leaf stays in the layer that it was put in; to move it to another, remove it and insert it again.
    Leaf* Insert(Collider& collider, const Bounds& bounds, int layer);
    void Move(Leaf* leaf, int layer, const Bounds& bounds);
    void Remove(Leaf* leaf, int layer);
    // Cheap unless many colliders have arrived since the last time.
    void Rebalance();

    void Visit(const Bounds& within, LayerMask layers, Visitor<Collider&> visit) const;
    // Visits what a box of the given half size meets along the ray. The visitor may shorten `length`.
    void VisitAlong(const Ray& ray, Vector3 extents, const float& length, LayerMask layers,
                    Visitor<Collider&> visit) const;

private:
    struct Layer {
        std::unique_ptr<btDbvt> tree;
        int arrivals = 0;
    };
    template <class Test> void VisitLayers(LayerMask layers, const Test& reaches, Visitor<Collider&> visit) const;

    std::array<Layer, 32> layers;
    // The layers that hold a collider.
    LayerMask occupied;
};

} // namespace Torvane
