#pragma once

#include "engine/physics/TriggerTracker.h"
#include "engine/physics/geometry/WorldShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

#include <string>

namespace Torvane {

class RigidBody;

// Gives its object a shape that queries, movers, bodies and triggers meet for as long as it is active and enabled.
class Collider : public Component, public TransformObserver {
public:
    void Describe(Fields& f) override;

    int GetLayer() const { return Host()->GetLayer(); }
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // As in "stone (Instance)"; empty without a material.
    std::string MaterialName() const;
    // The nearest one on this object or above it.
    Ref<RigidBody> Body() const;
    Bounds WorldBounds() const { return BuildShape().GetBounds(); }

    // Whether the two block or trigger each other, which both must agree to. Queries do not ask.
    bool Meets(const Collider& other) const;
    LayerMask CollidesWith() const { return collidesWith; }
    void SetCollidesWith(LayerMask layers);

    // As of the last `PhysicsWorld::Colliders`, with a number that differs whenever it does.
    const WorldShape& Shape() const { return shape; }
    uint32_t ShapeRevision() const { return shapeRevision; }
    // A number that is unique to this spell of being in the world, or 0 outside it.
    uint64_t Presence() const { return presence; }

    virtual WorldShape BuildShape() const = 0;

protected:
    Collider() = default;
    explicit Collider(std::string material) : material(std::move(material)) {}

    void WhenEnabled() override;
    void WhenDisabled() override;
    // To be called when a field of the shape has changed.
    void Reshape();

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;

    void WhenMoved() override;
    void RefreshShape();

    bool isTrigger = false;
    std::string material;
    LayerMask collidesWith = LayerMask::All();

    WorldShape shape;
    ColliderTree::Leaf* leaf = nullptr;
    // The layer whose tree holds the leaf: the object's layer as of the last refresh.
    int leafLayer = 0;
    // The layers that it meets as a trigger, as the physics world has counted it; none if it is no trigger.
    LayerMask countedMeets;
    uint64_t presence = 0;
    uint32_t shapeRevision = 0;
    bool outdated = false;
    TriggerTracker::Marks marks;
    // What `Body` found, as of a lineage revision of the object; 0 before the first search.
    mutable Ref<RigidBody> body;
    mutable uint64_t bodyRevision = 0;
};

} // namespace Torvane
