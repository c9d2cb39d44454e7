/*
 * Keeps a collider's settings and its standing in the physics world. A setter or a move only notes
 * the change there; the world calls RefreshShape later, so Shape() may lag behind the fields until
 * then. Enabling and disabling enter and leave the world and tell the rigid body above, if there
 * is one.
 */
#include "engine/physics/colliders/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/dynamics/RigidBody.h"
#include "engine/scene/World.h"

namespace Torvane {

void Collider::Describe(Fields& f) {
    f("isTrigger", isTrigger);
    f("material", material);
    f("collidesWith", collidesWith);
}

void Collider::SetTrigger(bool value) {
    isTrigger = value;
    Reshape();
}

std::string Collider::MaterialName() const { return material.empty() ? "" : material + " (Instance)"; }

Ref<RigidBody> Collider::Body() const {
    const uint64_t revision = Host()->LineageRevision();
    // Stores the new revision while comparing the old, so a search that found no body is
    // remembered too.
    if (std::exchange(bodyRevision, revision) != revision) body = FindInParents<RigidBody>();
    return body;
}

bool Collider::Meets(const Collider& other) const {
    return collidesWith.Contains(other.GetLayer()) && other.collidesWith.Contains(GetLayer());
}

void Collider::SetCollidesWith(LayerMask layers) {
    collidesWith = layers;
    Reshape();
}

void Collider::WhenEnabled() {
    World::Get<PhysicsWorld>().Add(*this);
    GetTransform()->AddObserver(this);
    Host()->LayerChanged.Add(this, &Collider::Reshape);
    if (const Ref<RigidBody> body = Body()) body->NoteCollidersChanged();
}

void Collider::WhenDisabled() {
    World::Get<PhysicsWorld>().Remove(*this);
    GetTransform()->RemoveObserver(this);
    Host()->LayerChanged.Remove(this, &Collider::Reshape);
    if (const Ref<RigidBody> body = Body()) body->NoteCollidersChanged();
}

void Collider::Reshape() {
    // Outside the world nothing needs refreshing: Add builds the shape afresh.
    if (!leaf) return;
    WhenMoved();
    if (const Ref<RigidBody> body = Body()) body->NoteCollidersChanged();
}

// Unlike Reshape, a mere move does not notify the body.
void Collider::WhenMoved() { World::Get<PhysicsWorld>().NoteChange(*this); }

void Collider::RefreshShape() {
    ++shapeRevision;
    shape = BuildShape();
    // Bounds that are no numbers would spread up the tree and hide the collider's neighbours too.
    if (!IsFinite(shape.GetBounds().center) || !IsFinite(shape.GetBounds().size)) {
        // A single point far below keeps the bounds finite.
        shape = Convex::Sphere(Directions::Down * 1e7f, 0);
    }
}

} // namespace Torvane
