#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "engine/maths/Vector.h"
#include "foundation/GameEvent.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "spells/casting/SpellEnums.h"
#include "visuals/animation/AnimSpeed.h"
#include "visuals/animation/AnimatorParams.h"

#include <string_view>

namespace Torvane {

class Animator;
class BaseController;
class Chest;
class EffectBase;
class EffectReceiver;
class Health;
class Movement;
class MovementController;
class LandingController;
class PlayerController;
class Skin;
class Spell;
class SpellController;
class Impact;

// An effect that plays an animation while it lasts.
class IAnimated {
public:
    virtual int GetAnimationId() const = 0;

protected:
    ~IAnimated() = default;
};

// Drives the animator of an actor's skin from what happens to the actor: effects, hits and the operations through
// which locomotion and the match set animation state. The triggers that other peers must see travel in one call.
class BaseAnimController : public ActorComponent, public IUpdateable {
public:
    // Raised once, by the first controller of this process that is set up, and never reset.
    static GameEvent<>& onInitialization();
    static bool IsInititalized() { return onInitialization().IsEventCaused(); }

    static constexpr float MinExucationTime = 0.2f, MinPreparationTime = 0.005f, MinTolerance = 0.001f;

    Ref<BaseController> actorController;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    bool IsComponentActive() const override { return IsEnabled(); }
    void UpdateComponent() override {}
    void OnNetworkObjectInitialize() override;

    Ref<Animator> GetAnimator() const { return animator; }

    virtual void Init(Ref<Skin> skin);
    virtual void InitComponents();
    // Here and, by call, on the other peers.
    virtual void SetTrigger(Triggers id);
    virtual void RpcSetTrigger(uint8_t id);
    virtual void SetSpeedRun(float) {}
    virtual void SetSpeedSpellCast(float) {}
    virtual void Sit(bool) {}
    // Local only.
    virtual void SetAction(int id);
    virtual void SetActionNetwork(int id);
    virtual void SetFirstFallStart(Vector3 position);
    virtual void SetFirstFallEnd();
    virtual void SetJump();
    virtual void ApplyFatality(int id);
    virtual void SetFirstFallPitch(float value);
    // The factor by which a clip of `length` seconds plays to last `duration`, either of them leveled.
    static float PreparationSpeed(float length, float duration);
    static float ExecutionSpeed(float length, float duration);
    // The clip of the spell's preparation or execution, at the speed that fits the stage's leveled duration.
    virtual void SpellPreparation(Ref<Spell> spell, uint8_t level);
    void PlayExecution(Ref<Spell> spell, uint8_t level);
    virtual void SpellInterrupted(Ref<Spell> spell);
    virtual void SpellEnded(Ref<Spell> spell);
    virtual float GetAnimationDuration(std::string_view animationName) const;

protected:
    void WhenDestroyed() override;
    // Whether this peer animates the actor at all.
    bool Animates() const;
    std::string Tag() const;

    Ref<Animator> animator;
    AnimSpeed animSpeed{1};
    Ref<Movement> movement;
    Ref<EffectReceiver> effectReceiver;
    Ref<Health> health;
    Ref<SpellController> spellController;

private:
    void PlaySpell(ImpactDataId impactDataId, SpellEvent stage, int ownerNetId, uint8_t level);
    void EffectAddedBehaviour(Ref<EffectBase> effect);
    void EffectRemoveBehaviour(Ref<EffectBase> effect);
    void PlayDamage(Ref<Health> target, const Impact& impact, float applied);
};

// The animation of a player, human or bot: the locomotion blend from the move input, the lower-body fade between
// standing and moving, jumps, the grounded, levitation and slow-walk flags, and the crawl of a downed player.
class PlayerAnimController : public BaseAnimController {
public:
    static constexpr int VelocityModifier = 2;
    static constexpr float FloatTolerance = 0.05f;

    float speedLayerSwap = 3, speedLayerSwapBack = 25, moveDirectionSpeed = 5;
    RemoteSettableFloat accelerationLerpSpeed{"animator", "acceleration_lerp_speed", 1};
    RemoteSettableFloat accelerationModifier{"animator", "acceleration_modifier", 0.2f};
    RemoteSettableFloat accelerationLowLimit{"animator", "acceleration_low_limit", 0.5f};

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void OnSendData(NetworkDataStream& stream) override;
    void OnReceiveData(NetworkDataStream& stream) override;
    void UpdateComponent() override;
    void InitComponents() override;
    void SetSpeedRun(float value) override;
    void SetSpeedSpellCast(float value) override;
    void SpellPreparation(Ref<Spell> spell, uint8_t level) override;

    Vector2 LocalDirection() const;
    bool IsMoving() const { return canRun; }
    Vector2 PlayerVelocity() const { return playerVelocity; }
    float Accelaration() const { return accelaration; }

    void MoveForward();
    void StartListenMovement();
    void StopListenMovement();
    void UnsubsribeGroundEvent();
    virtual void ResetFallLayer();
    virtual void RpcResetFallLayer();
    void Run(bool state);
    void Dead(Ref<Health> health, ImpactSourceRef source);
    void Crawling(bool state);

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void LocalSetUp(Ref<PlayerController> localPlayer);
    // The fall of the local player's own landing, which other peers see through its replicated triggers.
    void HookLanding();
    void OnLandingStarted(Vector3 position) { SetFirstFallStart(position); }
    void UpdateLocomotion(Vector3 direction);
    void AccelerationRise();
    void AccelerationDecay();
    void StartRoutines();
    Routine GroundRoutine();
    Routine LayerRoutine();
    void OnDowned(Ref<Health> health, ImpactSourceRef source);
    void OnDownedEnd(Ref<Health> health);
    void OnAirJump();
    void OnGrounded(bool grounded);
    void OnLevitation(bool levitating);
    void OnBlocked();
    void OnWalk(bool walking);
    void OnFatalityPrepared(float);
    void OnFatalityStopped();
    void OnChestOpening(Ref<Chest> chest);
    void OnChestInterrupted(Ref<Chest>) { SetAction(int(Actions::CancelChestOpen)); }
    void OnChestOpened(Ref<Chest>) { SetAction(int(Actions::FinishOpenChest)); }
    void OnPickedUp() { SetActionNetwork(int(Actions::Collect)); }
    // The finisher, chest and pick-up events of the player, which every peer hears, to the gestures they play. The
    // handlers drop out with this component.
    void SubscribeActions();
    void SubscribeLocal();
    void UnsubscribeLocal();

    Ref<PlayerController> playerController;
    Ref<MovementController> movementController, ownMovementController;
    Vector2 playerVelocity;
    bool idleAnim = false, canRun = false, animSpeedEnable = true, listensMovement = false, localSetUp = false;
    Ref<LandingController> landingController;
    float accelaration = 0.5f, bottomLayerWeight = 0;
    RoutineHandle groundRoutine, layerRoutine;
};

} // namespace Torvane
