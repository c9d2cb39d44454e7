#pragma once

#include "actors/movement/SpeedCameraContainer.h"
#include "actors/movement/SpeedContainers.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Event.h"
#include "engine/maths/Curve.h"
#include "engine/maths/Vector.h"
#include "foundation/ModifiableValue.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane {

class CameraManager;
class Health;
class Movement;

// A token that blocks something while it sits in the list of what it blocks.
struct MoveForceBlocker {};
using MoveForceBlockerRef = Shared<MoveForceBlocker>;
using MoveForceBlockers = std::vector<MoveForceBlockerRef>;

void AddBlocker(MoveForceBlockers& blockers, const MoveForceBlockerRef& blocker);
void RemoveBlocker(MoveForceBlockers& blockers, const MoveForceBlockerRef& blocker);

// Rescales a force's current speed. Two modifiers are the same when their owner and name are.
struct SpeedModifier {
    const void* owner = nullptr;
    std::string name;
    std::function<void(ModifiableFloat&)> modify;

    bool operator==(const SpeedModifier& other) const { return owner == other.owner && name == other.name; }
};

NAMED_ENUM(ForceType, int, Constant, Accumulated);

// One contribution to an actor's motion. Its "acceleration" is a velocity: the movement multiplies the sum by the
// frame time.
class MoveForce : public Object {
public:
    std::vector<SpeedModifier> SpeedModifiers;
    ModifiableFloat speed;
    Vector3 direction;
    Vector3 acceleration;
    ForceType forceType = ForceType::Constant;
    bool initialized = false;
    MoveForceBlockers blockers;

    MoveForce(Vector3 direction, float speed, ForceType type);
    virtual ~MoveForce() = default;

    virtual float CurrentSpeed() const { return speed.currentValue; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void SetActive(bool state);
    virtual void Update(float deltaTime) { UpdateAcceleration(deltaTime); }
    virtual void UpdateAcceleration(float deltaTime);
    virtual void Apply(Ref<Movement> movement);
    virtual void Reset();

    void ResetAcceleration() { acceleration = Vector3(); }
    void ResetDirection() { direction = Vector3(); }
    bool Enable() const { return enable; }
    Ref<Movement> GetMovement() const { return movement; }
    void AddSpeedModifier(SpeedModifier modifier) { SpeedModifiers.push_back(std::move(modifier)); }
    void RemoveSpeedModifier(const SpeedModifier& modifier);

protected:
    Ref<Movement> movement;

private:
    bool enable = true;
};

using MoveForceRef = Shared<MoveForce>;

// The walk by input: slower the further the direction turns from the facing.
class DirectionMoveForce : public MoveForce {
public:
    float angle = 0;
    Curve directionSpeedCurve;

    DirectionMoveForce(Vector2 direction, float speed, float shiftCoefficient, float backCoefficient);

    float CurrentSpeed() const override { return speed.currentValue * directionSpeedCurve.Evaluate(angle); }
    void UpdateAcceleration(float deltaTime) override;
    // x and z of the wanted direction, in the world.
    virtual void UpdateMoveDirection(Vector2 moveDirection);
    void SetSpeed(float value);
    Vector3 LastDirection() const { return lastDirection; }

private:
    Vector3 lastDirection;
};

// A steady pull while grounded, which keeps the body pressed down, and a growing fall in the air.
class GravityMoveForce : public MoveForce {
public:
    GravityMoveForce(Vector3 direction, float speed) : MoveForce(direction, speed, ForceType::Accumulated) {}

    void OnEnable() override { ResetAcceleration(); }
    void UpdateAcceleration(float deltaTime) override;
};

// The slide down a slope that is too steep to stand on, but not yet a wall.
class SlipMoveForce : public MoveForce {
public:
    float slipAngle, slipLimit, slipSpeed, slipDamping;
    float hitAngle = 0;
    Vector3 hitNormal;

    SlipMoveForce(float slipAngle, float slipLimit, float slipSpeed, float slipDamping, Vector3 direction, float speed);

    virtual Vector3 SlidingOnTheSlopes() const;
    void UpdateAcceleration(float deltaTime) override;
    void Apply(Ref<Movement> movement) override;
    void Reset() override;

private:
    void ResetSliping(bool isGrounded);
};

// A force along a speed curve that ends by itself. A lifetime of 0 ends at the first update.
class TemporaryMoveForce : public MoveForce {
public:
    float lifeTime, lifeTimeLeft;
    Curve speedCurve;

    TemporaryMoveForce(Vector3 direction, float speed, Curve speedCurve, float lifeTime, ForceType type);

    float LifeTime01() const;
    float CurrentSpeed() const override { return speedCurve.Evaluate(LifeTime01()) * speed.currentValue; }
    void Update(float deltaTime) override;
    virtual void UpdateLifeTime(float deltaTime);
    void Reset() override;
};

// A temporary force during which gravity pulls nothing.
class AntiGravityMoveForce : public TemporaryMoveForce {
public:
    AntiGravityMoveForce(Vector3 direction, float speed, Curve speedCurve, float lifeTime)
        : TemporaryMoveForce(direction, speed, std::move(speedCurve), lifeTime, ForceType::Constant) {}

    void Apply(Ref<Movement> movement) override;
    void Reset() override;

private:
    MoveForceBlockerRef gravityBlocker = MakeShared<MoveForceBlocker>();
    Shared<GravityMoveForce> gravityMoveForce;
};

class JumpMoveForce : public AntiGravityMoveForce {
public:
    using AntiGravityMoveForce::AntiGravityMoveForce;
};

// The push of a take-off: it slows the walk until the landing, which ends it. There is one at a time.
class ImpulseForce : public MoveForce {
public:
    static constexpr float BasicSpeedCoef = 1;
    float impulseSlow;

    ImpulseForce(Vector3 direction, float speed, float impulseSlow, ForceType type);

    void Apply(Ref<Movement> movement) override;
    void Reset() override;

private:
    void Remove(bool landed);
    SpeedModifier DirectionSpeedModifier() const;

    Shared<DirectionMoveForce> directionMoveForce;
};

// The glide of a player who drops onto the map: it steers sideways by input, draws toward the camera's look, falls
// faster while forward is held and draws the camera back then. Gravity pulls nothing meanwhile, and the walk keeps
// what it had.
class LandingFallMoveForce : public MoveForce {
public:
    std::function<float()> calculateSpeed;
    float directionHandleIncrease, forwardSpeedDecreaseCoefficient;
    SpeedAccelarationContainer speedAccelarationContainer;
    SpeedDirectionContainer speedDirectionContainer;
    SpeedCameraContainer speedCameraContainer;

    LandingFallMoveForce(Vector3 direction, float speed, float directionHandleIncrease,
                         std::function<float()> calculateSpeed, float forwardSpeedDecreaseCoefficient,
                         const SpeedAccelarationContainer& accelarationContainer,
                         const SpeedCameraContainer& cameraContainer);

    void UpdateAcceleration(float deltaTime) override;
    // x steers sideways, y is the forward input.
    void UpdateMoveDirection(Vector2 moveDirection);
    void Apply(Ref<Movement> movement) override;
    void Reset() override;

private:
    void OnAccelarated(bool isAccelarated);
    SpeedModifier DirectionSpeedModifier() const;
    // A dedicated instance and a battle without its camera yet have none to zoom.
    bool HasCamera() const;

    MoveForceBlockerRef gravityBlocker = MakeShared<MoveForceBlocker>();
    Shared<GravityMoveForce> gravityMoveForce;
    Shared<DirectionMoveForce> directionMoveForce;
    Ref<CameraManager> cameraManager;
};

// The slow glide down while levitating; the first damage ends it through its callback.
class LevitationMoveForce : public MoveForce {
public:
    float maxSpeed, speedIncrease;
    std::function<void()> levitationRemoveCallback;

    LevitationMoveForce(Vector3 direction, float speed, float maxSpeed, float speedIncrease,
                        std::function<void()> removeCallback);

    void UpdateAcceleration(float deltaTime) override;
    void OnEnable() override { ResetAcceleration(); }
    void Apply(Ref<Movement> movement) override;
    void Reset() override;

private:
    void OnImpactReceived(Ref<Health> target, const Impact& impact, float value);

    MoveForceBlockerRef gravityBlocker = MakeShared<MoveForceBlocker>();
    Shared<GravityMoveForce> gravityMoveForce;
    Ref<Health> health;
};

} // namespace Torvane
