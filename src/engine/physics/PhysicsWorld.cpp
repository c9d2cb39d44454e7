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
        tree.Move(collider->leaf, collider->shape.GetBounds());
    }
    outdated.clear();
    return tree;
}

void PhysicsWorld::Add(Collider& collider) {
    collider.RefreshShape();
    collider.leaf = tree.Insert(collider, collider.shape.GetBounds());
    collider.presence = ++presences;
    triggers.NoteArrival(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.leaf) tree.Remove(std::exchange(collider.leaf, nullptr));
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
