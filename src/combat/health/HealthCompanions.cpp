/*
 * Components that act on the life of a Health: one slows and hurts a downed actor, one resurrects
 * a dead one after a delay, and one sets the bars' maximums by the level of a spawned object. The
 * first two subscribe to the health's events once the network object is initialized and
 * unsubscribe when destroyed.
 */
#include "combat/health/HealthCompanions.h"

#include "actors/movement/MovementController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "spells/controller/SpellController.h"

namespace Torvane {

REGISTER(PreDeathDebuffer);
REGISTER(AutoResurrect);
REGISTER(SpawnableObjectLevelController);

void PreDeathDebuffer::Describe(Fields& f) {
    f("speedModifier", speedModifier);
    f("impactInterval", impactInterval);
    f("health", health);
    f("movementController", movementController);
    f("spellController", spellController);
    f("effectReceiver", effectReceiver);
    f("impactEffect", impactEffect);
    f("spellBlockerId", spellBlockerId);
}

void PreDeathDebuffer::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    if (!spellController) TryGetActorComponent(spellController);
    if (!health) return;
    health->PreDied.Add(this, &PreDeathDebuffer::OnPreDied);
    health->PreDiedEnd.Add(this, &PreDeathDebuffer::OnPreDiedEnd);
}

void PreDeathDebuffer::WhenDestroyed() {
    if (!health) return;
    health->PreDied.RemoveAll(this);
    health->PreDiedEnd.RemoveAll(this);
}

// Adding and removing each build their own modifier, so the owner and the name must stay the same
// in both. The factor is copied into the lambda: 0.4 turns a current speed of 5 into 2.
SpeedModifier PreDeathDebuffer::CrawlModifier() const {
    const float factor = speedModifier;
    return {this, "PreDeathSpeedModifier", [factor](ModifiableFloat& speed) { speed.currentValue *= factor; }};
}

void PreDeathDebuffer::OnPreDied() {
    if (spellController) spellController->AddBlockCastModifier(spellBlockerId);
    if (movementController) {
        AddBlocker(movementController->jumpBlockers, jumpBlocker);
        movementController->AddActorSpeedModifier(CrawlModifier());
    }
    // Stops a loop that may still run, so that two never deal damage side by side.
    StopRoutine(loop);
    loop = StartRoutine(DamageLoop());
}

// Undoes each step of OnPreDied. Both a rescue and the death of a downed actor raise this event.
void PreDeathDebuffer::OnPreDiedEnd() {
    if (spellController) spellController->RemoveBlockCastModifier(spellBlockerId);
    if (movementController) {
        RemoveBlocker(movementController->jumpBlockers, jumpBlocker);
        movementController->RemoveActorSpeedModifier(CrawlModifier());
    }
    StopRoutine(loop);
}

Routine PreDeathDebuffer::DamageLoop() {
    while (true) {
        // The wait comes first, so the first damage lands one interval after the actor went down.
        // The loop has no end of its own; OnPreDiedEnd stops it.
        co_await Seconds(impactInterval);
        // The loop runs wherever PreDied was raised, but the effect is given only where this actor
        // is executed.
        if (IsExecutedHere() && effectReceiver && impactEffect && health)
            effectReceiver->ReceiveEffect(impactEffect, health->LastPreDeathImpactSource);
    }
}

void AutoResurrect::Describe(Fields& f) {
    f("resurrectTime", resurrectTime);
    f("health", health);
}

void AutoResurrect::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    if (health) health->Died.Add(this, &AutoResurrect::OnDied);
}

void AutoResurrect::WhenDestroyed() {
    if (health) health->Died.RemoveAll(this);
}

void AutoResurrect::OnDied(Ref<Health>, Shared<ImpactSource> killer) {
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown(std::move(killer)));
}

Routine AutoResurrect::Countdown(Shared<ImpactSource> killer) {
    float remaining = resurrectTime;
    while (remaining > 0) {
        co_await NextFrame();
        remaining -= Time::Delta();
    }
    // Permission is tested after the wait, so what counts is who holds it when the time is up. If
    // the actor is no longer dead by then, Resurrect refuses.
    if (HasExecutionPermission() && health) health->Resurrect(killer);
}

void SpawnableObjectLevelController::Describe(Fields& f) {
    f("levelingHpBar", levelingHpBar);
    f("levelingExtraHpBar", levelingExtraHpBar);
    f("health", health);
    f("spawnableObject", spawnableObject);
}

void SpawnableObjectLevelController::WhenCreated() {
    if (spawnableObject) spawnableObject->WaitSpawnableObjectSpawn(this, &SpawnableObjectLevelController::OnSpawned);
}

void SpawnableObjectLevelController::WhenDestroyed() {
    if (spawnableObject)
        spawnableObject->StopWaitSpawnableObjectSpawn(this, &SpawnableObjectLevelController::OnSpawned);
}

void SpawnableObjectLevelController::OnSpawned(Ref<SpawnableObject> spawned) {
    if (spawned) ApplyLevel(spawned->Level());
}

// Changes the maximums without healing: a base bar at 100 of 100 raised to 150 stays at 100 points
// until something refills it.
void SpawnableObjectLevelController::ApplyLevel(int level) {
    if (!health) return;
    health->healthBar.OverrideMaxHealthPoints(levelingHpBar.GetLeveledValue(level));
    health->extraHealthBar.OverrideMaxHealthPoints(levelingExtraHpBar.GetLeveledValue(level));
}

} // namespace Torvane
