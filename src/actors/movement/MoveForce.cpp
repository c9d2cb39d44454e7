/*
 * Works out the velocity that each kind of force adds to an actor: walk, gravity, slope slide,
 * timed pushes, take-off and glides. Apply ties a force to a movement, updates refresh its
 * acceleration, and Reset cuts the tie and takes back changes made to other forces. Forces
 * influence one another in two ways: a token in the blockers of gravity holds it off, and a
 * SpeedModifier on the walk rescales its speed. Forces that end by themselves ask the movement, or
 * a callback, to remove them.
 */
#include "actors/movement/MoveForce.h"

#include "actors/movement/Movement.h"
#include "combat/health/Health.h"
#include "engine/maths/Scalar.h"
#include "engine/scene/Time.h"
#include "shell/GameHubs.h"
#include "visuals/camera/CameraManager.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

void AddBlocker(MoveForceBlockers& blockers, const MoveForceBlockerRef& blocker) { blockers.push_back(blocker); }

// Takes out one entry at most, and an absent token changes nothing, so a repeated call does no
// harm.
void RemoveBlocker(MoveForceBlockers& blockers, const MoveForceBlockerRef& blocker) {
    const auto found = std::ranges::find(blockers, blocker);
    if (found != blockers.end()) blockers.erase(found);
}

MoveForce::MoveForce(Vector3 direction, float speed, ForceType type)
    : speed(speed), direction(direction), forceType(type) {}

// The hooks run only on a real change of state, and enable already holds the new value when they
// do.
void MoveForce::SetActive(bool state) {
    if (state == enable) return;
    enable = state;
    if (state)
        OnEnable();
    else
        OnDisable();
}

void MoveForce::UpdateAcceleration(float deltaTime) {
    // A blocked force keeps its last acceleration; gravity differs and clears its own.
    if (!blockers.empty()) return;
    // Starting from the default each time keeps modifiers from compounding from one update to the
    // next. The loop runs over a copy, so a modifier may change the list meanwhile.
    speed.currentValue = speed.defaultValue;
    for (const SpeedModifier& modifier : std::vector(SpeedModifiers)) modifier.modify(speed);
    // With a speed of 10 along a unit direction, a constant force gives 10 at every update, while
    // an accumulated one gains 0.2 per step of 0.02 seconds.
    if (forceType == ForceType::Constant)
        acceleration = direction * CurrentSpeed();
    else
        acceleration += direction * CurrentSpeed() * deltaTime;
}

void MoveForce::Apply(Ref<Movement> applied) {
    movement = applied;
    initialized = true;
}

void MoveForce::Reset() {
    initialized = false;
    acceleration = Vector3();
    movement = nullptr;
}

// Owner and name decide the match, not the function, so callers can pass a freshly built modifier
// instead of keeping the one they added.
void MoveForce::RemoveSpeedModifier(const SpeedModifier& modifier) {
    const auto found = std::ranges::find(SpeedModifiers, modifier);
    if (found != SpeedModifiers.end()) SpeedModifiers.erase(found);
}

DirectionMoveForce::DirectionMoveForce(Vector2 moveDirection, float speed, float shiftCoefficient,
                                       float backCoefficient)
    : MoveForce(Vector3(moveDirection.x, 0, moveDirection.y), speed, ForceType::Constant) {
    // The keys are degrees away from the facing: full speed ahead, shiftCoefficient sideways,
    // backCoefficient backwards. At speed 5 and a shiftCoefficient of 0.7, a sidestep goes at 3.5.
    directionSpeedCurve.keys = {{0, 1}, {90, shiftCoefficient}, {180, backCoefficient}};
}

void DirectionMoveForce::UpdateAcceleration(float deltaTime) {
    MoveForce::UpdateAcceleration(deltaTime);
    // A direction serves one update only: unless UpdateMoveDirection is called again, the next
    // unblocked update stops the walk. lastDirection keeps the value for readers.
    direction = Vector3();
}

void DirectionMoveForce::UpdateMoveDirection(Vector2 moveDirection) {
    if (!movement) return;
    const Vector3 flat(moveDirection.x, 0, moveDirection.y);
    // Only the heading of the input counts, not its length: (3, 4) becomes (0.6, 0.8). Zero input
    // gives a zero direction, since it cannot be normalized.
    direction = lastDirection = SqrMagnitude(flat) > 0 ? Normalized(flat) : Vector3();
    angle = 0;
    if (SqrMagnitude(flat) == 0 || !movement->CachedTransform()) return;
    Vector3 forward = movement->CachedTransform()->Forward();
    // The pitch of the facing is dropped. A facing straight up or down has no heading left, and
    // the angle then stays 0, which means full speed.
    forward.y = 0;
    if (SqrMagnitude(forward) == 0) return;
    // Rounding can carry the product of two unit vectors just past 1, where acos returns NaN.
    const float cosine = std::clamp(Dot(Normalized(forward), direction), -1.f, 1.f);
    angle = std::acos(cosine) * DegreesPerRadian;
}

// Both values are set: the default because each unblocked update starts from it, the current one
// for readers before that update.
void DirectionMoveForce::SetSpeed(float value) { speed.defaultValue = speed.currentValue = value; }

// Blocking clears the fall, so it starts again from zero once the last token is gone. On the
// ground the value is set, not added to, so no fall speed builds up; in the air 9.81 adds about
// 0.196 per step of 0.02 seconds.
void GravityMoveForce::UpdateAcceleration(float deltaTime) {
    if (!blockers.empty())
        acceleration = Vector3();
    else if (movement && movement->IsGrounded())
        acceleration = direction * speed.currentValue;
    else
        acceleration += direction * speed.currentValue * deltaTime;
}

SlipMoveForce::SlipMoveForce(float slipAngle, float slipLimit, float slipSpeed, float slipDamping, Vector3 direction,
                             float speed)
    : MoveForce(direction, speed, ForceType::Constant), slipAngle(slipAngle), slipLimit(slipLimit),
      slipSpeed(slipSpeed), slipDamping(slipDamping) {}

Vector3 SlipMoveForce::SlidingOnTheSlopes() const {
    // The lower bound slides and the upper one does not: with 45 and 80, an angle of 45 slides,
    // while 44 and 80 give nothing.
    if (hitAngle < slipAngle || hitAngle >= slipLimit) return Vector3();
    const Vector3 up(0, 1, 0);
    // The two cross products turn the surface normal into the downhill direction: (0.6, 0.8, 0)
    // gives (0.48, -0.36, 0). Its length, here 0.6, grows with the steepness, and so does the
    // hitAngle factor.
    return -Cross(Cross(hitNormal, up), hitNormal) * (slipSpeed * hitAngle);
}

void SlipMoveForce::UpdateAcceleration(float deltaTime) {
    if (!blockers.empty()) return;
    acceleration += SlidingOnTheSlopes();
    // Damping takes a share of the slide: 5 at a step of 0.02 removes a tenth. The clamp makes a
    // long frame stop the slide rather than reverse it.
    acceleration = Lerp(acceleration, Vector3(), std::clamp(slipDamping * deltaTime, 0.f, 1.f));
}

void SlipMoveForce::Apply(Ref<Movement> applied) {
    MoveForce::Apply(applied);
    if (applied && applied->groundChecker)
        applied->groundChecker->GroundedEvent.Add(this, &SlipMoveForce::ResetSliping);
}

void SlipMoveForce::Reset() {
    // This must precede the base Reset, which clears the movement that leads to the ground
    // checker.
    if (movement && movement->groundChecker) movement->groundChecker->GroundedEvent.RemoveAll(this);
    MoveForce::Reset();
}

void SlipMoveForce::ResetSliping(bool isGrounded) {
    if (isGrounded) return;
    // Once the actor leaves the ground, a zero normal makes the slope term zero until a new one is
    // set.
    hitNormal = Vector3();
    acceleration = Vector3();
}

TemporaryMoveForce::TemporaryMoveForce(Vector3 direction, float speed, Curve speedCurve, float lifeTime, ForceType type)
    : MoveForce(direction, speed, type), lifeTime(lifeTime), lifeTimeLeft(lifeTime), speedCurve(std::move(speedCurve)) {
}

float TemporaryMoveForce::LifeTime01() const {
    // A force without a lifetime is at its end from the start.
    if (lifeTime <= 0) return 1;
    // Progress runs from 0 to 1 as the time left shrinks: a lifetime of 2 with 0.5 left gives
    // 0.75.
    return std::clamp((lifeTime - lifeTimeLeft) / lifeTime, 0.f, 1.f);
}

void TemporaryMoveForce::Update(float deltaTime) {
    // The acceleration comes before the countdown, so a force with a positive lifetime reads its
    // curve at 0 on the first update.
    UpdateAcceleration(deltaTime);
    UpdateLifeTime(deltaTime);
}

void TemporaryMoveForce::UpdateLifeTime(float deltaTime) {
    lifeTimeLeft -= deltaTime;
    if (lifeTimeLeft <= 0 && movement) movement->RemoveForce(this);
}

void TemporaryMoveForce::Reset() {
    MoveForce::Reset();
    // Refilling the time lets the same object be applied again for a full run.
    lifeTimeLeft = lifeTime;
}

void AntiGravityMoveForce::Apply(Ref<Movement> applied) {
    MoveForce::Apply(applied);
    gravityMoveForce = applied ? applied->FindForce<GravityMoveForce>() : nullptr;
    // Each force adds a token of its own, so when two overlap, gravity returns only after both
    // have taken theirs out.
    if (gravityMoveForce) AddBlocker(gravityMoveForce->blockers, gravityBlocker);
}

void AntiGravityMoveForce::Reset() {
    TemporaryMoveForce::Reset();
    // The gravity force was remembered in Apply because the base Reset has already cleared the
    // movement it was found through.
    if (gravityMoveForce) RemoveBlocker(gravityMoveForce->blockers, gravityBlocker);
    gravityMoveForce = nullptr;
}

// The slow value shares the speed between push and walk: at 0.3 and speed 10 the push gets 7, and
// the walk keeps 0.3 of its own. Above 1 nothing is left for the push.
ImpulseForce::ImpulseForce(Vector3 direction, float speed, float slow, ForceType type)
    : MoveForce(direction, std::max(0.f, 1 - slow) * speed, type), impulseSlow(std::abs(slow)) {}

SpeedModifier ImpulseForce::DirectionSpeedModifier() const {
    // The function captures a copied number instead of this force, so calling it does not depend
    // on the force being alive.
    const float slow = impulseSlow;
    return {this, "DirectionSpeedModifier", [slow](ModifiableFloat& value) { value.currentValue *= slow; }};
}

void ImpulseForce::Apply(Ref<Movement> applied) {
    if (applied) {
        if (applied->groundChecker) applied->groundChecker->GroundedEvent.Add(this, &ImpulseForce::Remove);
        // Older impulses are taken out before this one slows the walk; two modifiers of 0.5
        // together would leave a quarter of the speed. The force skips itself in case it is
        // already listed.
        for (const Shared<ImpulseForce>& other : applied->FindForces<ImpulseForce>())
            if (other.get() != this) applied->RemoveForce(other);
        directionMoveForce = applied->FindForce<DirectionMoveForce>();
        if (directionMoveForce) directionMoveForce->AddSpeedModifier(DirectionSpeedModifier());
    }
    MoveForce::Apply(applied);
}

void ImpulseForce::Remove(bool landed) {
    // The event also reports leaving the ground, which must not end a take-off.
    if (!landed) return;
    if (movement && movement->groundChecker) movement->groundChecker->GroundedEvent.RemoveAll(this);
    if (movement) movement->RemoveForce(this);
}

void ImpulseForce::Reset() {
    if (directionMoveForce) directionMoveForce->RemoveSpeedModifier(DirectionSpeedModifier());
    directionMoveForce = nullptr;
    MoveForce::Reset();
}

LevitationMoveForce::LevitationMoveForce(Vector3 direction, float speed, float maxSpeed, float speedIncrease,
                                         std::function<void()> removeCallback)
    : MoveForce(direction, speed, ForceType::Constant), maxSpeed(maxSpeed), speedIncrease(speedIncrease),
      levitationRemoveCallback(std::move(removeCallback)) {}

void LevitationMoveForce::UpdateAcceleration(float deltaTime) {
    acceleration = direction * speed.currentValue;
    // The test comes before the increase, so the speed can pass the maximum by less than one step.
    // From 0.5 to 0.6 at 0.03 a second takes about 3.3 seconds; a start at or above the maximum
    // never grows.
    if (speed.currentValue < maxSpeed) {
        speed.defaultValue += speedIncrease * deltaTime;
        speed.currentValue += speedIncrease * deltaTime;
    }
}

void LevitationMoveForce::Apply(Ref<Movement> applied) {
    gravityMoveForce = applied ? applied->FindForce<GravityMoveForce>() : nullptr;
    if (gravityMoveForce) AddBlocker(gravityMoveForce->blockers, gravityBlocker);
    MoveForce::Apply(applied);
    if (applied) applied->TryGetActorComponent(health);
    if (health) health->ImpactReceived.Add(this, &LevitationMoveForce::OnImpactReceived);
}

void LevitationMoveForce::Reset() {
    MoveForce::Reset();
    if (health) health->ImpactReceived.RemoveAll(this);
    health = nullptr;
    if (gravityMoveForce) RemoveBlocker(gravityMoveForce->blockers, gravityBlocker);
    gravityMoveForce = nullptr;
}

void LevitationMoveForce::OnImpactReceived(Ref<Health>, const Impact& impact, float) {
    if (impact.IsHealImpact()) return;
    // The listener goes first, so a further impact cannot run the callback a second time. Healing
    // leaves both in place.
    if (health) health->ImpactReceived.RemoveAll(this);
    if (levitationRemoveCallback) levitationRemoveCallback();
}

void SpeedAccelarationContainer::Init(float lowerBound, float upperBound, float lerpSpeed, float sideSpeed) {
    minSpeedAccelaration = lowerBound;
    maxSpeedAccelaration = upperBound;
    lerpAccelarationSpeed = lerpSpeed;
    speedSideSpeed = sideSpeed;
    // A ratio of 1 leaves the glide speed as it is until forward or backward input moves it.
    speedAccelarationRatio = 1;
}

void SpeedAccelarationContainer::CalculateSpeedRatio(float y) {
    // The event fires only when the input crosses between forward and not forward, so holding it
    // forward raises it once.
    if (isSpeedAccelarated && y <= 0) {
        isSpeedAccelarated = false;
        OnAccelarated(false);
    } else if (!isSpeedAccelarated && y > 0) {
        isSpeedAccelarated = true;
        OnAccelarated(true);
    }
    // With ratio 1, y 1, a lerp speed of 2 and a frame of 0.02 seconds, the result is 1.04. A y of
    // 0 leaves the ratio where it is within its bounds; only a negative y lowers it.
    const float blended = Lerp(speedAccelarationRatio, speedAccelarationRatio + y,
                               std::clamp(lerpAccelarationSpeed * Time::Delta(), 0.f, 1.f));
    speedAccelarationRatio = std::clamp(blended, minSpeedAccelaration, maxSpeedAccelaration);
}

LandingFallMoveForce::LandingFallMoveForce(Vector3 direction, float speed, float directionHandleIncrease,
                                           std::function<float()> calculateSpeed, float forwardSpeedDecreaseCoefficient,
                                           const SpeedAccelarationContainer& accelarationContainer,
                                           const SpeedCameraContainer& cameraContainer)
    : MoveForce(direction, speed, ForceType::Constant), calculateSpeed(std::move(calculateSpeed)),
      directionHandleIncrease(directionHandleIncrease),
      forwardSpeedDecreaseCoefficient(forwardSpeedDecreaseCoefficient),
      speedAccelarationContainer(accelarationContainer), speedCameraContainer(cameraContainer) {
    cameraManager = GameCameras();
    speedDirectionContainer.mainDirection = direction;
    // Bound to the member, not to the argument, so the events come from the ratio this force
    // itself updates.
    speedAccelarationContainer.OnAccelarated.Add(this, &LandingFallMoveForce::OnAccelarated);
}

SpeedModifier LandingFallMoveForce::DirectionSpeedModifier() const {
    const float increase = directionHandleIncrease;
    return {this, "DirectionSpeedModifier", [increase](ModifiableFloat& value) { value.currentValue *= increase; }};
}

void LandingFallMoveForce::UpdateAcceleration(float) {
    if (calculateSpeed) speed.currentValue = calculateSpeed();
    const Vector3 look = HasCamera() ? cameraManager->LookDirection() : Vector3();
    // The coefficient divides the pull of the look, so 2 halves it. 0 means no pull at all and
    // avoids a division by zero, and without a camera the look is zero too.
    speedDirectionContainer.aimDirection =
        forwardSpeedDecreaseCoefficient != 0 ? look / forwardSpeedDecreaseCoefficient : Vector3();
    acceleration =
        speedDirectionContainer.Total() * speed.currentValue * speedAccelarationContainer.SpeedAccelarationRatio();
}

void LandingFallMoveForce::UpdateMoveDirection(Vector2 moveDirection) {
    speedDirectionContainer.fallDirection = speedDirectionContainer.TransformVector(
        moveDirection.x * speedAccelarationContainer.speedSideSpeed * Time::Delta());
    speedAccelarationContainer.CalculateSpeedRatio(moveDirection.y);
}

void LandingFallMoveForce::Apply(Ref<Movement> applied) {
    gravityMoveForce = applied ? applied->FindForce<GravityMoveForce>() : nullptr;
    if (gravityMoveForce) AddBlocker(gravityMoveForce->blockers, gravityBlocker);
    directionMoveForce = applied ? applied->FindForce<DirectionMoveForce>() : nullptr;
    if (directionMoveForce) directionMoveForce->AddSpeedModifier(DirectionSpeedModifier());
    if (applied) speedDirectionContainer.playerTransform = applied->CachedTransform();
    MoveForce::Apply(applied);
}

void LandingFallMoveForce::Reset() {
    // The base Reset may go first here, as the steps below use the forces remembered in Apply, not
    // the movement.
    MoveForce::Reset();
    if (gravityMoveForce) RemoveBlocker(gravityMoveForce->blockers, gravityBlocker);
    gravityMoveForce = nullptr;
    if (directionMoveForce) directionMoveForce->RemoveSpeedModifier(DirectionSpeedModifier());
    directionMoveForce = nullptr;
    // The zoom goes back at the pace of the glide's own ratio.
    if (HasCamera()) cameraManager->ResetZoomCameraPosition(speedAccelarationContainer.SpeedAccelarationRatio());
}

bool LandingFallMoveForce::HasCamera() const { return cameraManager && cameraManager->cameraController; }

void LandingFallMoveForce::OnAccelarated(bool isAccelarated) {
    if (!HasCamera()) return;
    if (isAccelarated)
        cameraManager->ZoomCameraPosition(speedCameraContainer);
    else
        cameraManager->ResetZoomCameraPosition(speedCameraContainer.CameraZoomSpeed());
}

} // namespace Torvane
