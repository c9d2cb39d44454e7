/*
 * Gives several projectile kinds their own flight or impact on top of Projectile. Init stores the
 * start, end or launch velocity of a flight before the base Init runs, because that call can
 * already end the flight; Move then works from this state at each step. The two arcs compute their
 * position from elapsed time as a share of lifeTime, while the grenade accumulates velocity. The
 * other kinds keep the base flight.
 */
#include "projectiles/projectiles/ProjectileKinds.h"

#include "combat/effects/EffectBase.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/Renderer.h"
#include "projectiles/projectiles/Aimer.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"

#include <numbers>

namespace Torvane {

REGISTER(ParabolicTrajectoryProjectile);
REGISTER(CurveMovingProjectile);
REGISTER(GrenadeProjectile);
REGISTER(DarkProjectile);
REGISTER(DelayedAoeProjectile);
REGISTER(VampiricProjectile);

namespace {

constexpr float HalfTurn = std::numbers::pi_v<float>;

// An arc needs a positive flight time; without one it would fly backwards from its cast point.
bool HasFlightTime(const Projectile& projectile) {
    if (projectile.lifeTime > 0) return true;
    Log::Error("[Projectile] {0}: \"life_time\" is {1}, but an arc needs it above 0; it flies straight",
               projectile.Name(), float(projectile.lifeTime));
    return false;
}

} // namespace

void ParabolicTrajectoryProjectile::Describe(Fields& f) {
    Projectile::Describe(f);
    f("parabolaHeight", parabolaHeight);
    f("lookAtFlyDirection", lookAtFlyDirection);
}

void ParabolicTrajectoryProjectile::Init(int instantiationId, const ProjectileInitiationData& initiationData) {
    castPoint = initiationData.position;
    endPoint = initiationData.endPosition;
    timePassed = 0;
    arcs = HasFlightTime(*this);
    Projectile::Init(instantiationId, initiationData);
}

// Adds a sine bump to the straight line from start to end. With height 5, t = 0.5 lies 5 above the
// middle of the line. Nothing clamps t: at 1.5 the sine is -1, so the point lies half the distance
// past the end and 5 below the extended line.
Vector3 ParabolicTrajectoryProjectile::ParabolaTrajectory(Vector3 start, Vector3 end, float height, float t) {
    // At nearly equal heights the travel and level vectors are almost parallel, and their cross
    // product gives no usable up direction, so the bump goes straight on y.
    if (std::abs(start.y - end.y) < 0.1f) {
        Vector3 result = start + t * (end - start);
        result.y += std::sin(t * HalfTurn) * height;
        return result;
    }
    const Vector3 travelDirection = end - start;
    const Vector3 levelDirecteion = end - Vector3(start.x, end.y, start.z);
    const Vector3 right = Cross(travelDirection, levelDirecteion);
    // Comes out vertical, but pointing down when the end is higher than the start, hence the flip
    // after it.
    Vector3 up = Cross(right, levelDirecteion);
    if (start.y < end.y) up = -up;
    return start + t * travelDirection + Normalized(up) * std::sin(t * HalfTurn) * height;
}

std::vector<Vector3> ParabolicTrajectoryProjectile::GetTrajectoryPoints(int pointsAmount, Vector3 cast,
                                                                        Vector3 end) const {
    Log::Info("({0}, {1}, {2})", cast.x, cast.y, cast.z);
    Log::Info("({0}, {1}, {2})", end.x, end.y, end.z);
    std::vector<Vector3> points;
    // A negative amount would become a huge size_t, so it is held to 0 and gives an empty list.
    // With 4 points, t runs 0, 0.25, 0.5, 0.75.
    points.reserve(size_t(std::max(pointsAmount, 0)));
    for (int i = 0; i < pointsAmount; ++i)
        points.push_back(ParabolaTrajectory(cast, end, parabolaHeight, float(i) / float(pointsAmount)));
    return points;
}

void ParabolicTrajectoryProjectile::Move(float deltaTime) {
    if (!arcs) return Projectile::Move(deltaTime);
    const Ref<Transform> transform = GetTransform();
    timePassed01 = timePassed / lifeTime;
    nextPos = ParabolaTrajectory(castPoint, endPoint, parabolaHeight, timePassed01);
    // Has to come before SetPosition: the look direction runs from the old position to the new
    // one.
    if (lookAtFlyDirection) transform->SetRotation(LookRotation(nextPos - transform->Position()));
    transform->SetPosition(nextPos);
    timePassed += deltaTime;
    InvokeUpdatePositionEvent(transform->Position());
    aimer->ChangeDirection(transform->Forward());
}

void CurveMovingProjectile::Describe(Fields& f) {
    Projectile::Describe(f);
    f("parabolaHeight", parabolaHeight);
    f("lookAtFlyDirection", lookAtFlyDirection);
    f("endPointDistance", endPointDistance);
    f("isInversed", isInversed);
}

void CurveMovingProjectile::Init(int instantiationId, const ProjectileInitiationData& initiationData) {
    castPoint = initiationData.position;
    // The end comes from the direction alone, not from initiationData.endPosition. Cast at (0, 1,
    // 0) towards (0, 0, 2) with a distance of 10, it is (0, 1, 10).
    endPoint = castPoint + Normalized(initiationData.direction) * float(endPointDistance);
    timePassed = 0;
    arcs = HasFlightTime(*this);
    Projectile::Init(instantiationId, initiationData);
}

Vector3 CurveMovingProjectile::CurveTrajectory(Vector3 start, Vector3 end, float height, float t) {
    // A level flight would make the two vectors below parallel and leave no sideways direction;
    // the tiny lift prevents that. From (0, 0, 0) to (0, 0, 10) with height 5, t = 0.5 gives about
    // (5, 0, 5), and height -5 about (-5, 0, 5).
    end.y += 0.0001f;
    const Vector3 travelDirection = end - start;
    const Vector3 levelDirecteion = end - Vector3(start.x, end.y, start.z);
    const Vector3 right = Cross(travelDirection, levelDirecteion);
    return start + t * travelDirection + Normalized(right) * height * std::sin(t * HalfTurn);
}

void CurveMovingProjectile::Move(float deltaTime) {
    if (!arcs) return Projectile::Move(deltaTime);
    timePassed01 = timePassed / lifeTime;
    if (timePassed01 >= 1) {
        Detonate();
        if (!IsEnabled()) return;
    }
    const Ref<Transform> transform = GetTransform();
    const float height = isInversed ? -float(parabolaHeight) : float(parabolaHeight);
    nextPos = CurveTrajectory(castPoint, endPoint, height, timePassed01);
    if (lookAtFlyDirection) transform->SetRotation(LookRotation(nextPos - transform->Position()));
    transform->SetPosition(nextPos);
    timePassed += deltaTime;
}

void GrenadeProjectile::Describe(Fields& f) {
    Projectile::Describe(f);
    f("velocity", velocity);
}

void GrenadeProjectile::WhenCreated() {
    Projectile::WhenCreated();
    // Kept apart because Init turns velocity and Move adds gravity to it; each flight starts from
    // this copy.
    launchVelocity = velocity;
}

void GrenadeProjectile::Init(int instantiationId, const ProjectileInitiationData& initiationData) {
    // Nothing else gives a grenade its launch, so without this it would rise and fall where it was made.
    const Vector3 heading(initiationData.direction.x, 0, initiationData.direction.z);
    // Only the horizontal part of the direction turns the launch. A velocity of (0, 5, 10) thrown
    // along +x becomes (10, 5, 0); a direction straight up or down has no heading and leaves the
    // velocity unturned.
    velocity = Magnitude(heading) > 1e-4f ? LookRotation(Normalized(heading)) * launchVelocity : launchVelocity;
    Projectile::Init(instantiationId, initiationData);
}

void GrenadeProjectile::Disable() {
    Projectile::Disable();
    velocity = launchVelocity;
}

void GrenadeProjectile::Move(float deltaTime) {
    const Ref<Transform> transform = GetTransform();
    transform->SetPosition(transform->Position() + velocity * deltaTime);
    velocity += Physics::Gravity * deltaTime;
}

void DarkProjectile::ApplyImpact(Vector3 contactPoint, Ref<Collider> collider) {
    // Has to be on the source before the base applies the impact.
    impactSource->AddOrUpdateParameter(ImpactSourceParameter::Power, passedMultiplier);
    Log::Warning("Passed mult: {0}", passedMultiplier);
    Projectile::ApplyImpact(contactPoint, collider);
}

void VampiricProjectile::Describe(Fields& f) {
    Projectile::Describe(f);
    f("visibleRadius", visibleRadius);
    f("casterEffects", casterEffects);
    f("radiusChild", radiusChild);
}

void VampiricProjectile::WhenCreated() {
    Projectile::WhenCreated();
    // Both the child and its renderer are optional. The setting is read once, when the object is
    // created, not at each flight.
    if (radiusChild)
        if (const Ref<Renderer> renderer = radiusChild->Host()->FindComponent<Renderer>())
            renderer->SetEnabled(visibleRadius);
}

} // namespace Torvane
