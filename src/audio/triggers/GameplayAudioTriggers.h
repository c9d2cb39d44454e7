#pragma once

#include "audio/triggers/AudioTriggers.h"
#include "match/zone/DynamicDamageZone.h"
#include "projectiles/projectiles/ProjectileModifiers.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "vfx/effects/VfxEffect.h"

namespace Torvane {

class Chest;
class Draggable;
class DynamicDamageZone;
class EffectBase;
class Fatality;
class ImpactEffect;
class LandingMapUi;
class Projectile;
class SpawnableObject;
class TrampolineSpawnableObject;
class VfxEffect;

class ChestAudioTrigger : public BaseAudioTrigger {
public:
    Ref<Chest> chest;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// A trampoline that throws an actor.
class EffectAudioTrigger : public BaseAudioTrigger {
public:
    Ref<TrampolineSpawnableObject> trampolineSpawnableObject;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// The first activation of an impact effect.
class ImpactEffectAudioTrigger : public BaseAudioTrigger {
public:
    Ref<ImpactEffect> impactEffect;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnActivated();
};

// A sound that lasts from its source's start to the source's end, or until content stops it.
class LastingAudioTrigger : public BaseAudioTrigger {
public:
    void DescribeOperations(Operations& op) override;
    void Deactivate() { ForceStop(); }
};

// Sounds on the actor that an effect works on, for as long as it works.
class SelfEffectAudioTrigger : public LastingAudioTrigger {
public:
    Ref<EffectBase> effectBase;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnActivated();
    void OnEffectDestroyed();
};

// Sounds on the actor when an effect ends.
class DestroySelfEffectAudioTrigger : public BaseAudioTrigger {
public:
    Ref<EffectBase> effectBase;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnEffectDestroyed();
};

// A finishing move's sound, from its start to its end.
class FatalityAudioTrigger : public LastingAudioTrigger {
public:
    Ref<Fatality> fatality;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnStarted();
    void OnFatalityDestroyed();
};

class DynamicDamageZoneAudioTrigger : public BaseAudioTrigger {
public:
    DynamicDamageZoneEventType eventType = DynamicDamageZoneEventType::SwitchState;
    Ref<DynamicDamageZone> dynamicDamageZone;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

class ProjectileAudioTrigger : public BaseAudioTrigger {
public:
    ProjectileEventType eventType = ProjectileEventType::Spawned;
    Ref<Projectile> projectile;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// Silent while its object is culled from this peer's view of the network.
class SpawnableObjectAudioTrigger : public BaseAudioTrigger {
public:
    SpawnableObjectEventType eventType = SpawnableObjectEventType::Spawned;
    Ref<SpawnableObject> spawnableObject;

    void Describe(Fields& f) override;
    bool IsCulled() const override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

class VfxAudioTrigger : public BaseAudioTrigger {
public:
    VfxEventType eventType = VfxEventType::Initiated;
    Ref<VfxEffect> vfxEffect;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// Plays at one end of a drag of the draggable beside it, which the kind of trigger picks.
class DragAudioTrigger : public BaseAudioTrigger {
public:
    Ref<Draggable> draggable;

    void Describe(Fields& f) override;

protected:
    virtual Event<>& Heard(Draggable& dragged) const = 0;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
};

class StartDragAudioTrigger : public DragAudioTrigger {
    Event<>& Heard(Draggable& dragged) const override;
};

class EndDragAudioTrigger : public DragAudioTrigger {
    Event<>& Heard(Draggable& dragged) const override;
};

// Once, when the landing cross is first shown.
class MapUiAudioTrigger : public BaseAudioTrigger {
public:
    Ref<LandingMapUi> landingMapUi;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void OnCrossSpawned();
};

} // namespace Torvane
