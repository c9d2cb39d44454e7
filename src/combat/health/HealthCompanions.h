#pragma once

#include "actors/ActorEntity.h"
#include "actors/movement/MoveForce.h"
#include "foundation/tuning/Leveling.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "spells/blockers/SpellBlocker.h"

namespace Torvane {

class EffectBase;
class EffectReceiver;
class Health;
class MovementController;
class SpawnableObject;
class SpellController;

// What being downed does to an actor: it crawls, cannot jump or cast, and bleeds, credited to whoever downed it.
class PreDeathDebuffer : public ActorComponent {
public:
    RemoteSettableFloat speedModifier{"speed_modifier", 0.3f};
    RemoteSettableFloat impactInterval{"impact_interval", 1};
    Ref<Health> health;
    Ref<MovementController> movementController;
    Ref<SpellController> spellController;
    Ref<EffectReceiver> effectReceiver;
    // The bleeding, credited to whoever downed the actor.
    Ref<EffectBase> impactEffect;
    SpellBlockerId spellBlockerId = SpellBlockerId::Default;

    void Describe(Fields& f) override;
    void OnNetworkObjectInitialize() override;

private:
    void WhenDestroyed() override;
    void OnPreDied();
    void OnPreDiedEnd();
    Routine DamageLoop();
    SpeedModifier CrawlModifier() const;

    MoveForceBlockerRef jumpBlocker = MakeShared<MoveForceBlocker>();
    RoutineHandle loop;
};

// Brings a dead actor back a fixed time after its death, on its owner.
class AutoResurrect : public ActorComponent {
public:
    RemoteSettableFloat resurrectTime{"resurrect_time", 5};
    Ref<Health> health;

    void Describe(Fields& f) override;
    void OnNetworkObjectInitialize() override;

private:
    void WhenDestroyed() override;
    void OnDied(Ref<Health> target, Shared<ImpactSource> killer);
    Routine Countdown(Shared<ImpactSource> killer);

    RoutineHandle countdown;
};

// The bar maxima of a spell-created object by the level of its source, set once the object has spawned with it.
class SpawnableObjectLevelController : public Component {
public:
    LevelingFloat levelingHpBar, levelingExtraHpBar;
    Ref<Health> health;
    Ref<SpawnableObject> spawnableObject;

    void Describe(Fields& f) override;
    // Lowers the points to a lower maximum, but heals nothing.
    void ApplyLevel(int level);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnSpawned(Ref<SpawnableObject> spawned);
};

} // namespace Torvane
