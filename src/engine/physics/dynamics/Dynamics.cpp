/*
 * Carries rigid bodies through a fixed step in a Bullet world and brings the results back to the
 * scene. A step rebuilds outdated bodies, copies in what the game changed, and gathers the still
 * colliders near the bodies; then it simulates, writes poses back and tells listeners what was
 * touched. Bodies stay sorted by depth, because writing a parent moves its children. Joints refer
 * to native bodies, so they are cut before the list of bodies changes and are made anew
 * afterwards.
 */
#include "engine/physics/dynamics/Dynamics.h"

#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/geometry/BulletMaths.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

namespace Torvane {

namespace {

constexpr int Substeps = 2;
constexpr float TouchingGap = 0.01f;
// Beyond a right angle the middle one of three Euler angles has no meaning.
constexpr Vector3 WidestJointAngles{180, 85, 180};

} // namespace

// Bullet keeps the addresses of `object` and `collider`, so an obstacle must not move in memory
// while it is registered. The map builds it in place and never relocates it.
Dynamics::Obstacle::Obstacle(Collider& source, btCollisionWorld& world)
    : collider(&source), world(world), revision(source.ShapeRevision()), bounds(source.Shape().GetBounds()),
      shape(source.Shape()) {
    object.setCollisionShape(shape.shape.get());
    object.setWorldTransform(shape.pose);
    // Marked as sleeping, it is not paired with sleeping bodies, and `CollectContacts` makes no
    // contact with the obstacle as its own side.
    object.setActivationState(ISLAND_SLEEPING);
    LinkToCollider(object, collider);
    world.addCollisionObject(&object, int(LayerMask::Of(source.GetLayer()).bits), int(source.CollidesWith().bits));
}

Dynamics::Obstacle::~Obstacle() { world.removeCollisionObject(&object); }

Dynamics::Dynamics() {
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 16;
}

// The obstacles and bodies unregister themselves as the members are destroyed, which works because
// `world` is declared before them and so outlives them.
Dynamics::~Dynamics() { CutJoints(); }

void Dynamics::Add(RigidBody& body) {
    // `listed` stays true while a body waits or is simulated, so adding it twice queues it once.
    if (!std::exchange(body.listed, true)) arrivals.emplace_back(&body);
}

void Dynamics::Step(const ColliderTree& colliders) {
    RefreshBodies();
    for (const auto& body : bodies) body->Read();
    // This comes after `Read`, since a body's reach depends on the pose and speed that were just
    // taken over.
    RefreshObstacles(colliders);
    contacts.clear();
    if (std::ranges::any_of(bodies, [](const auto& body) { return body->Native().isActive(); })) Simulate();
    for (const auto& body : bodies) body->Write();
    for (const auto& body : bodies) body->RememberPose();
    // Listeners run last, so a velocity they set is not overwritten by `Write` and is taken over
    // in the next step.
    for (const BodyContact& contact : contacts) Report(contact);
}

void Dynamics::Simulate() {
    // With 0 as the limit of substeps, Bullet advances by exactly the time given instead of saving
    // it up for its own fixed step.
    for (int i = 0; i < Substeps; ++i) world.stepSimulation(Time::FixedStep / Substeps, 0);
    for (const auto& [body, collider] : nearby) {
        if (const std::optional<Touch> crossing = body->StopAt(collider->Shape())) {
            contacts.push_back({body->MainCollider(), {collider, crossing->point, crossing->normal}});
        }
    }
    CollectContacts();
}

void Dynamics::RefreshBodies() {
    const auto isCurrent = [](const auto& body) { return body->IsCurrent(); };
    if (arrivals.empty() && std::ranges::all_of(bodies, isCurrent)) return;

    // Changing the list of bodies destroys native ones that joints may refer to, so all joints go
    // first and are rebuilt at the end.
    CutJoints();
    for (const auto& body : bodies) {
        if (isCurrent(body)) continue;
        WakeAround(body->Reach());
        // An outdated body is queued again and rebuilt below if it is still simulated. One that
        // has been destroyed leaves a null reference, which the loop skips.
        arrivals.push_back(body->Body());
    }
    std::erase_if(bodies, std::not_fn(isCurrent));
    for (const Ref<RigidBody>& body : std::exchange(arrivals, {})) {
        if (!body) continue;
        body->listed = body->IsSimulated();
        if (body->listed) bodies.push_back(std::make_unique<SimulatedBody>(*body, world));
    }
    std::ranges::stable_sort(bodies, {}, &SimulatedBody::Depth);
    for (const auto& body : bodies) {
        if (const Ref<RagdollJoint> joint = body->Body()->FindComponent<RagdollJoint>()) Join(*body, *joint);
    }
}

void Dynamics::CutJoints() {
    for (const auto& joint : joints) world.removeConstraint(joint.get());
    joints.clear();
}

void Dynamics::Join(SimulatedBody& body, const RagdollJoint& joint) {
    const auto other = std::ranges::find(bodies, joint.connectedBody, &SimulatedBody::Body);
    if (other == bodies.end() || other->get() == &body) return;

    // The anchor is in the connected body's unscaled space: (0, 1, 0) on a body scaled by 2 lies 2
    // units from its origin.
    const Vector3 anchor = joint.anchor * joint.connectedBody->GetTransform()->WorldScale();
    auto* native = new btGeneric6DofSpring2Constraint(
        (*other)->Native(), body.Native(), (*other)->FrameAt(anchor, joint.restRotation), body.FrameAt({}, {}));
    joints.emplace_back(native);
    // The solver counts its angles the other way round.
    native->setAngularLowerLimit(ToBullet(glm::radians(-glm::min(joint.maxAngles, WidestJointAngles))));
    // Negating swaps the ends: limits of -30 to 60 become -60 to 30, which is why the upper limit
    // comes from `minAngles`.
    native->setAngularUpperLimit(ToBullet(glm::radians(-glm::max(joint.minAngles, -WidestJointAngles))));
    world.addConstraint(native, true);
}

void Dynamics::RefreshObstacles(const ColliderTree& colliders) {
    std::erase_if(obstacles, [&](const auto& entry) {
        const auto& [presence, obstacle] = entry;
        const Ref<Collider> source = obstacle.collider;
        const bool changed = !source || source->Presence() != presence || source->ShapeRevision() != obstacle.revision;
        // A body asleep on something that moved or vanished would otherwise stay hanging where it
        // was.
        if (changed) WakeAround(obstacle.bounds);
        return changed;
    });
    nearby.clear();
    for (const auto& body : bodies) {
        // Only the layers that its collider meets can hold its obstacles.
        const Ref<Collider> own = body->MainCollider();
        if (!own) continue;
        colliders.Visit(body->Reach(), own->CollidesWith(), [&](Collider& collider) {
            if (collider.IsTrigger() || !body->Meets(collider)) return;
            // The collider of a listed body is already in the solver as part of that body.
            if (const Ref<RigidBody> owner = collider.Body(); owner && owner->listed) return;
            // An obstacle known from earlier steps is kept and only marked; a new one is built
            // here.
            obstacles.try_emplace(collider.Presence(), collider, world).first->second.needed = true;
            nearby.emplace_back(body.get(), &collider);
        });
    }
    std::erase_if(obstacles, [](const auto& entry) { return !entry.second.needed; });
    for (auto& [presence, obstacle] : obstacles) obstacle.needed = false;
}

void Dynamics::WakeAround(const Bounds& bounds) {
    for (const auto& body : bodies) {
        if (!body->Native().isActive() && body->Reach().Intersects(bounds)) body->Native().activate();
    }
}

void Dynamics::CollectContacts() {
    const auto note = [&](const btCollisionObject& own, const btCollisionObject& other, const btVector3& point,
                          const btVector3& normal) {
        // The hit's point and normal belong to the other side, with the normal pointing towards
        // `own`. The first contact noted for a pair of colliders wins, including those from
        // `StopAt`.
        const BodyContact contact{LinkedCollider(own), {LinkedCollider(other), FromBullet(point), FromBullet(normal)}};
        const auto same = [&](const BodyContact& c) {
            return c.own == contact.own && c.hit.collider == contact.hit.collider;
        };
        if (own.isActive() && std::ranges::none_of(contacts, same)) contacts.push_back(contact);
    };
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // Bullet also keeps points where the shapes are still slightly apart.
            if (point.getDistance() > TouchingGap) continue;
            note(*manifold.getBody0(), *manifold.getBody1(), point.m_positionWorldOnB, point.m_normalWorldOnB);
            note(*manifold.getBody1(), *manifold.getBody0(), point.m_positionWorldOnA, -point.m_normalWorldOnB);
            break;
        }
    }
}

void Dynamics::Report(const BodyContact& contact) {
    const Ref<RigidBody> body = contact.own ? contact.own->Body() : nullptr;
    if (!body) return;
    for (const Ref<CollisionListener>& listener : body->FindComponents<CollisionListener>()) {
        // Checked for each listener, since an earlier one may have destroyed either of them.
        if (!listener || !contact.hit.collider) continue;
        Guarded("A collision listener", [&] { listener->WhileTouching(contact.hit); });
    }
}

} // namespace Torvane
