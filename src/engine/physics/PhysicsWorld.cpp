#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/colliders/Collider.h"
#include "engine/physics/dynamics/Dynamics.h"

#include <utility>

namespace Torvane {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

const ColliderTree& PhysicsWorld::Colliders() {
    for (const Ref<Collider>& collider : outdated) {
        if (!collider) continue;
        collider->outdated = false;
        if (!collider->leaf) continue;
        collider->RefreshShape();
        const int layer = collider->GetLayer() & 31;
        if (layer == collider->leafLayer) {
            tree.Move(collider->leaf, layer, collider->shape.GetBounds());
        } else {
            tree.Remove(collider->leaf, collider->leafLayer);
            collider->leaf = tree.Insert(*collider, collider->shape.GetBounds(), layer);
            collider->leafLayer = layer;
        }
    }
    outdated.clear();
    return tree;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.RefreshShape();
    collider.leafLayer = collider.GetLayer() & 31;
    collider.leaf = tree.Insert(collider, collider.shape.GetBounds(), collider.leafLayer);
    collider.presence = ++presences;
    triggers.NoteArrival(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.leaf) tree.Remove(std::exchange(collider.leaf, nullptr), collider.leafLayer);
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
    triggers.Step(Colliders());
}

} // namespace Torvane
