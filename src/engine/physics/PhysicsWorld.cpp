/*
 * Keeps a tree of the enabled colliders and works changes in late: NoteChange only queues a
 * collider, and Colliders() refreshes the queued ones before it hands out the tree. A fixed step
 * runs the bodies on that tree, refreshes again for what they moved, and then steps the triggers.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/colliders/Collider.h"
#include "engine/physics/dynamics/Dynamics.h"

#include <bit>
#include <utility>

namespace Torvane {

// Defaulted here because the unique_ptr needs the complete Dynamics to delete it.
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

const ColliderTree& PhysicsWorld::Colliders() {
    for (const Ref<Collider>& collider : outdated) {
        if (!collider) continue;
        // Cleared even for a collider that has left the tree, so that a later change can queue it
        // again.
        collider->outdated = false;
        if (!collider->leaf) continue;
        collider->RefreshShape();
        // Must run before leafLayer changes, since the count was made under the old layer.
        UncountTrigger(*collider);
        const int layer = collider->GetLayer() & 31;
        if (layer == collider->leafLayer) {
            tree.Move(collider->leaf, layer, collider->shape.GetBounds());
        } else {
            tree.Remove(collider->leaf, collider->leafLayer);
            collider->leaf = tree.Insert(*collider, collider->shape.GetBounds(), layer);
            collider->leafLayer = layer;
        }
        CountTrigger(*collider);
    }
    outdated.clear();
    return tree;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.RefreshShape();
    collider.leafLayer = collider.GetLayer() & 31;
    collider.leaf = tree.Insert(collider, collider.shape.GetBounds(), collider.leafLayer);
    CountTrigger(collider);
    // Counts from 1, so that 0 can mean absent, and a collider that returns gets a new number.
    collider.presence = ++presences;
    triggers.NoteArrival(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.leaf) {
        tree.Remove(std::exchange(collider.leaf, nullptr), collider.leafLayer);
        UncountTrigger(collider);
    }
    collider.presence = 0;
}

void PhysicsWorld::NoteChange(Collider& collider) {
    if (!std::exchange(collider.outdated, true)) outdated.emplace_back(&collider);
    triggers.NoteChange(collider);
}

void PhysicsWorld::StartSimulating(RigidBody& body) {
    if (!dynamics) dynamics = std::make_unique<Dynamics>();
    dynamics->Add(body);
}

void PhysicsWorld::FixedStep() {
    tree.Rebalance();
    if (dynamics) dynamics->Step(Colliders());
    const ColliderTree& current = Colliders();
    std::array<LayerMask, 32> holdingTriggersFor;
    for (int layer = 0; layer < 32; ++layer) {
        for (int met = 0; met < 32; ++met) {
            // Turns the table around: a trigger in layer 3 that meets layer 5 counts in [3][5] and
            // sets bit 3 for layer 5.
            if (triggersMeeting[size_t(layer)][size_t(met)] > 0) holdingTriggersFor[size_t(met)].bits |= 1u << layer;
        }
    }
    triggers.Step(current, holdingTriggersFor);
}

void PhysicsWorld::CountTrigger(Collider& collider) {
    collider.countedMeets = collider.IsTrigger() ? collider.CollidesWith() : LayerMask();
    for (uint32_t left = collider.countedMeets.bits; left != 0; left &= left - 1)
        ++triggersMeeting[size_t(collider.leafLayer)][size_t(std::countr_zero(left))];
}

void PhysicsWorld::UncountTrigger(Collider& collider) {
    // Uses the stored mask, as the collider's own may have changed since it was counted.
    for (uint32_t left = std::exchange(collider.countedMeets, {}).bits; left != 0; left &= left - 1)
        --triggersMeeting[size_t(collider.leafLayer)][size_t(std::countr_zero(left))];
}

} // namespace Torvane
