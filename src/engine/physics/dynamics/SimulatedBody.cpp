/*
 * Builds a Bullet body from a rigid body's colliders and keeps the two in agreement around each
 * step. Bullet places a body by its centre of mass and the scene by the object's origin, so poses
 * are shifted by `centerOfMass` on the way in and back on the way out. `Read` must come before the
 * simulation and `StopAt` after it, as the latter measures from the centre that `Read` noted.
 */
#include "engine/physics/dynamics/SimulatedBody.h"

#include "engine/physics/Physics.h"
#include "engine/physics/geometry/BulletMaths.h"

namespace Torvane {

namespace {

constexpr float TopSpeed = 150;
constexpr float SurfaceFriction = 0.8f;
// Slender limbs spin up and never settle unless they are given more inertia than their shape has.
constexpr float LeastInertiaPerMass = 0.03f;
constexpr float SleepingSpeed = 0.3f, SleepingSpin = 1;

} // namespace

void LinkToCollider(btCollisionObject& object, Ref<Collider>& collider) {
    // The address of the reference itself is stored, so the reference must stay in place for as
    // long as the object is used.
    object.setUserPointer(&collider);
    object.setFriction(SurfaceFriction);
}

Ref<Collider> LinkedCollider(const btCollisionObject& object) {
    return *static_cast<const Ref<Collider>*>(object.getUserPointer());
}

SimulatedBody::SimulatedBody(RigidBody& source, btDynamicsWorld& world)
    : body(&source), world(world), revision(source.revision) {
    for (Ref<SceneObject> above = source.Host(); above; above = above->Parent()) ++depth;
    // The inertia, the starting pose and the collision layer all depend on what this finds.
    BuildShape();

    btVector3 inertia(0, 0, 0);
    if (mainCollider) compound.calculateLocalInertia(source.mass, inertia);
    // A mass of 2 gives at least 0.06 about each axis. Without colliders this floor is the whole
    // inertia.
    inertia.setMax(ToBullet(Vector3(source.mass * LeastInertiaPerMass)));
    btRigidBody::btRigidBodyConstructionInfo info(source.mass, nullptr, &compound, inertia);
    info.m_startWorldTransform = CenterPose();
    info.m_linearDamping = source.linearDamping;
    info.m_angularDamping = source.angularDamping;
    info.m_linearSleepingThreshold = SleepingSpeed;
    info.m_angularSleepingThreshold = SleepingSpin;
    native.reset(new btRigidBody(info));
    // Linear velocity is left to `Read`, but nothing else carries the spin over when a body is
    // rebuilt.
    native->setAngularVelocity(ToBullet(source.angularVelocity));
    LinkToCollider(*native, mainCollider);

    const LayerMask layer = LayerMask::Of(mainCollider ? mainCollider->GetLayer() : 0);
    world.addRigidBody(native.get(), int(layer.bits), mainCollider ? int(mainCollider->CollidesWith().bits) : 0);
    // Adding a body to the world gives it the world's gravity, so its own must be set afterwards.
    native->setGravity(ToBullet(source.useGravity ? Physics::Gravity : Vector3()));
    RememberPose();
}

SimulatedBody::~SimulatedBody() { world.removeRigidBody(native.get()); }

void SimulatedBody::BuildShape() {
    Vector3 centers;
    for (const Ref<Collider>& collider : body->FindAllInChildren<Collider>()) {
        // Colliders below a nested rigid body belong to that one.
        if (collider->Presence() == 0 || collider->IsTrigger() || collider->Body() != body) continue;
        const WorldShape& shape = collider->Shape();
        const Bounds& bounds = shape.GetBounds();
        // Bullet's triangle meshes cannot be moved by the solver, so a box takes their place.
        parts.emplace_back(shape.Triangles() ? Convex::Box(bounds.center, bounds.Extents()) : shape.GetConvex());
        centers += bounds.center;
        if (!mainCollider) mainCollider = collider;
    }
    if (parts.empty()) {
        parts.emplace_back(Convex::Sphere(body->GetTransform()->Position(), 0));
    } else {
        const Transform& pose = *body->GetTransform();
        // The centre is the plain average of the parts' bounds, whatever their sizes: centres at
        // heights 0 and 2 give 1.
        centerOfMass = pose.InverseTransformDirection(centers / float(parts.size()) - pose.Position());
    }
    for (const NativeShape& part : parts)
        compound.addChildShape(CenterPose().inverseTimes(part.pose), part.shape.get());
}

btTransform SimulatedBody::CenterPose() const {
    const Transform& pose = *body->GetTransform();
    return ToBullet(pose.Position() + pose.TransformDirection(centerOfMass), pose.Rotation());
}

btTransform SimulatedBody::FrameAt(Vector3 offset, Quaternion rotation) const {
    return ToBullet(offset - centerOfMass, rotation);
}

Bounds SimulatedBody::Reach() const {
    btVector3 min, max;
    native->getAabb(min, max);
    // A joint can pass on speed that the body does not have yet.
    const float margin = 0.6f + native->getLinearVelocity().length() * Time::FixedStep;
    return Bounds::FromMinMax(FromBullet(min) - margin, FromBullet(max) + margin);
}

void SimulatedBody::Read() {
    const Transform& pose = *body->GetTransform();
    // An exact comparison is enough, since `RememberPose` stored these very values. A body that
    // the game left alone keeps the solver's pose and may stay asleep.
    if (pose.Position() != knownPosition || pose.Rotation() != knownRotation) {
        native->setCenterOfMassTransform(CenterPose());
        native->activate();
    }
    const Vector3 velocity = ClampMagnitude(body->velocity, TopSpeed);
    if (velocity != FromBullet(native->getLinearVelocity())) {
        native->setLinearVelocity(ToBullet(velocity));
        native->activate();
    }
    // Noted after a move by the game, so that a teleport does not count as a path through walls.
    centerBeforeStep = FromBullet(native->getCenterOfMassPosition());
}

std::optional<Touch> SimulatedBody::StopAt(const WorldShape& obstacle) {
    // The way is measured afresh on each call, so after one obstacle has stopped the body the next
    // is tested only up to there.
    const Vector3 way = FromBullet(native->getCenterOfMassPosition()) - centerBeforeStep;
    if (Magnitude(way) <= TinyLength) return std::nullopt;
    const std::optional<Touch> crossing = obstacle.CastRay({centerBeforeStep, way}, Magnitude(way) + 0.01f);
    if (!crossing) return std::nullopt;
    const btVector3 normal = ToBullet(crossing->normal), velocity = native->getLinearVelocity();
    native->setCenterOfMassTransform(
        btTransform(native->getOrientation(), ToBullet(crossing->point + crossing->normal * 0.05f)));
    // Only speed into the surface is removed: (3, -4, 0) against the normal (0, 1, 0) becomes (3,
    // 0, 0).
    native->setLinearVelocity(velocity - normal * std::min(0.f, velocity.dot(normal)));
    return crossing;
}

void SimulatedBody::Write() {
    body->asleep = !native->isActive();
    body->velocity = FromBullet(native->getLinearVelocity());
    body->angularVelocity = FromBullet(native->getAngularVelocity());
    // The pose of a sleeping body is not written, so its transform is left undisturbed.
    if (body->asleep) return;
    const Quaternion rotation = Normalized(FromBullet(native->getOrientation()));
    body->GetTransform()->SetPose(FromBullet(native->getCenterOfMassPosition()) - rotation * centerOfMass, rotation);
}

void SimulatedBody::RememberPose() {
    knownPosition = body->GetTransform()->Position();
    knownRotation = body->GetTransform()->Rotation();
}

} // namespace Torvane
