#pragma once

#include "audio/BaseAudioFxSlot.h"
#include "debug/DebugKey.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <memory>

namespace Torvane {

class AudioFxManager;
class BaseController;
class DummyListenerController;
class DynamicDamageZone;
class EffectBase;
class EffectReceiver;
class Health;
class Impact;
class MotionAudioFx;
class MovementController;
class PlayerController;

// The sound slot of an actor of human shape.
class HumanoidAudioFxSlot : public BaseAudioFxSlot {
public:
    Ref<MovementController> movementController;
    Ref<BaseController> baseController;

    void Describe(Fields& f) override;
};

class BotAudioFxSlot : public HumanoidAudioFxSlot {};

// A player's slot: the local player's ears follow it, and every effect that the player gets may sound.
class PlayerAudioFxSlot : public HumanoidAudioFxSlot, public IUpdateable {
public:
    // Moves the ears ahead of the player and back, in debug mode.
    DebugKey debugKey{KeyCode::L};
    Ref<Transform> listenerSnapPoint;
    Ref<DummyListenerController> dummyListenerControllerPrefab;

    void Describe(Fields& f) override;

    // Only the local player's: with every slot awake, one press would move the ears out and back in one frame.
    bool IsComponentActive() const override { return IsEnabled() && isLocal; }
    void UpdateComponent() override;
    bool IsLocal() const { return isLocal; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void SetUp();
    void OnEffectAdded(Ref<EffectBase> effect);

    Ref<AudioFxManager> audioManager;
    Ref<EffectReceiver> effectReceiver;
    bool isLocal = false;
    Ref<DummyListenerController> dummyListenerControllerObj;
    Ref<PlayerController> controller;
    Subscription followsMoves = Subscription::None, followsTurns = Subscription::None;
};

// The local player's long falls.
class AirAudioController : public Component {
public:
    RemoteSettableModifiableFloat fallAudioDelay{"fall_audio_delay", 5};
    Ref<MovementController> movementController;
    Ref<Health> playerHealth;

    void Describe(Fields& f) override;
    Ref<AudioFx> FallPlayer() const { return fallAudioFx; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void OnGrounded(bool grounded);
    void OnDied();

    Ref<AudioFx> fallAudioFx;
    bool isLocal = false;
};

// An actor's cries when hurt: the local player's own, and another set for everyone else.
class CollisionAudioController : public Component {
public:
    Ref<Health> health;

    CollisionAudioController();
    ~CollisionAudioController() override;

    void Describe(Fields& f) override;
    void SetUp(Ref<PlayerController> playerController);
    MotionAudioFx* DamageSounds() const { return motionDamageAudioFx.get(); }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnImpactReceived(Ref<Health> target, const Impact& impact, float applied);

    std::unique_ptr<MotionAudioFx> motionDamageAudioFx;
};

// A warning that sounds while the local player stands outside the safe circle.
class DamageZoneAudioController : public Component {
public:
    static constexpr float IntervalTolerance = 0.01f;

    AudioRandomFx damageZoneAudioRandomFx;
    float speed = 5;
    Ref<DynamicDamageZone> dynamicDamageZone;
    float updateInterval = 1;

    void Describe(Fields& f) override;
    Ref<AudioFx> ZonePlayer() const { return damageZoneAudioFx; }

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void OnZoneInitialized();
    void OnDied();
    void Terminate();
    Routine Check();

    float originUpdateInterval = 1;
    Ref<Transform> playerTransform;
    Ref<AudioFx> damageZoneAudioFx;
    Ref<PlayerController> playerController;
    RoutineHandle checking;
};

} // namespace Torvane
