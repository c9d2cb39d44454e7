#include "engine/physics/CapsuleMover.h"

#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/geometry/CapsuleSlide.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Torvane {

REGISTER(CapsuleMover);

void CapsuleMover::Describe(Fields& f) {
    CapsuleCollider::Describe(f);
    f("slopeLimit", slopeLimit);
    f("stepHeight", stepHeight);
    f("skinWidth", skinWidth);
}

WorldShape CapsuleMover::BuildShape() const { return CapsuleAlong(Directions::Up); }

void CapsuleMover::Move(Vector3 displacement) {
    if (!IsActiveAndEnabled() || !IsFinite(displacement)) return;
    Convex capsule = CapsuleAlong(Directions::Up);
    capsule.radius += skinWidth;

    // A slide can turn the move in any direction, and a push out of an overlap comes on top of it.
    const Vector3 reach = Vector3(0, stepHeight, 0) + Magnitude(displacement) + capsule.radius;
    GatherObstacles({capsule.origin, capsule.GetBounds().size + 2.f * reach});
    CapsuleSlide slide(capsule, obstacles, obstacleBounds, slopeLimit, stepHeight);
    slide.Move(displacement);

    // Taken before the move, which may tell others, and before a listener may move the capsule again, which gathers
    // other obstacles.
    std::array<PhysicsHit, CapsuleSlide::MaxContacts> contacts;
    const auto end = std::ranges::transform(slide.Contacts(), contacts.begin(), [&](const auto& contact) {
                         return PhysicsHit{OwnerOf(contact.obstacle), contact.point, contact.normal};
                     }).out;

    const Vector3 moved = slide.Center() - capsule.origin;
    if (moved != Vector3()) GetTransform()->SetPosition(GetTransform()->Position() + moved);
    grounded = slide.IsGrounded();
    velocity = Time::Delta() > 0 ? moved / Time::Delta() : Vector3();

    if (end == contacts.begin()) return;
    if (listenersRevision != Host()->ComponentsRevision()) {
        listeners = FindComponents<MoverListener>();
        listenersRevision = Host()->ComponentsRevision();
    }
    // A copy, since a listener that moves the capsule again may search again.
    for (const Ref<MoverListener>& listener : std::vector(listeners)) {
        for (const PhysicsHit& contact : std::span(contacts.begin(), end)) {
            if (listener && contact.collider) listener->WhenMoverTouched(contact);
        }
    }
}

void CapsuleMover::GatherObstacles(const Bounds& reach) {
    obstacles.clear();
    obstacleBounds.clear();
    obstacleOwners.clear();
    World::Get<PhysicsWorld>().Colliders().Visit(reach, CollidesWith(), [&](Collider& other) {
        if (&other == this || other.IsTrigger() || !Meets(other) || other.Host()->IsInside(Host())) return;
        const size_t first = obstacles.size();
        other.Shape().VisitPieces(reach, [&](const Convex& piece) {
            obstacles.push_back(piece);
            obstacleBounds.push_back(piece.GetBounds());
        });
        if (obstacles.size() > first) obstacleOwners.push_back({first, &other});
    });
}

Collider* CapsuleMover::OwnerOf(size_t obstacle) const {
    return std::ranges::upper_bound(obstacleOwners, obstacle, {}, &ObstacleOwner::first)[-1].collider;
}

} // namespace Torvane
