/*
 * Ties sounds to gameplay and interface objects: chests, effects, fatalities, damage zones,
 * projectiles, spawned objects, visual effects, dragging and the landing map. Each trigger settles
 * which object it listens to when it is created or started, subscribes to that object's events and
 * plays through Activate when one fires. Some leave the event at the first call and so sound once;
 * others stay and sound each time. The triggers for an effect on its receiver and for a fatality
 * also listen for the end of their object, and call Deactivate then.
 */
#include "audio/triggers/GameplayAudioTriggers.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/effects/ImpactEffect.h"
#include "combat/fatality/Fatality.h"
#include "items/chests/Chest.h"
#include "net/replication/objects/NetworkView.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/spawnables/RadialSpawnables.h"
#include "ui/hud/dragdrop/Draggable.h"
#include "ui/hud/maps/LandingMapUi.h"

namespace Torvane {
namespace {

// The component that a trigger listens to: the one content names, else the one beside it.
template <class T> Ref<T> Beside(Ref<T>& field, const Component& trigger) {
    // Writes what it finds into the trigger's own field, so the destruction hook later leaves the
    // same object that was joined. If nothing is found the result is null and the callers
    // subscribe to nothing.
    if (!field) field = trigger.FindComponent<T>();
    return field;
}

// Null when there is no effect or it has no receiver; callers pass that on as the target.
Ref<Transform> ReceiverOf(const Ref<EffectBase>& effect) {
    return effect && effect->effectReceiver ? effect->effectReceiver->GetTransform() : nullptr;
}

} // namespace

REGISTER(ChestAudioTrigger);
REGISTER(EffectAudioTrigger);
REGISTER(ImpactEffectAudioTrigger);
REGISTER(SelfEffectAudioTrigger);
REGISTER(DestroySelfEffectAudioTrigger);
REGISTER(FatalityAudioTrigger);
REGISTER(DynamicDamageZoneAudioTrigger);
REGISTER(ProjectileAudioTrigger);
REGISTER(SpawnableObjectAudioTrigger);
REGISTER(VfxAudioTrigger);
REGISTER(StartDragAudioTrigger);
REGISTER(EndDragAudioTrigger);
REGISTER(MapUiAudioTrigger);

void ChestAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("chest", chest);
}

void ChestAudioTrigger::WhenCreated() {
    // The handler is a lambda, which cannot be named again for Remove, so it is filed under this
    // trigger and taken out with RemoveAll(this). The other triggers with lambda handlers do the
    // same.
    if (Beside(chest, *this)) chest->OnOpen.Add(this, [this] { Activate(); });
}

void ChestAudioTrigger::WhenDestroyed() {
    if (chest) chest->OnOpen.RemoveAll(this);
}

void EffectAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("trampolineSpawnableObject", trampolineSpawnableObject);
}

void EffectAudioTrigger::WhenCreated() {
    if (Beside(trampolineSpawnableObject, *this))
        trampolineSpawnableObject->EffectApplied.Add(this, [this] { Activate(); });
}

void EffectAudioTrigger::WhenDestroyed() {
    if (trampolineSpawnableObject) trampolineSpawnableObject->EffectApplied.RemoveAll(this);
}

void ImpactEffectAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("impactEffect", impactEffect);
}

void ImpactEffectAudioTrigger::WhenCreated() {
    if (Beside(impactEffect, *this)) impactEffect->Activated.Add(this, &ImpactEffectAudioTrigger::OnActivated);
}

void ImpactEffectAudioTrigger::OnActivated() {
    // Leaves the event before playing, so an effect that activates again makes no second sound.
    // The field needs no null test here, because this handler is only added once impactEffect is
    // known.
    impactEffect->Activated.Remove(this, &ImpactEffectAudioTrigger::OnActivated);
    Activate();
}

void ImpactEffectAudioTrigger::WhenDestroyed() {
    if (impactEffect) impactEffect->Activated.Remove(this, &ImpactEffectAudioTrigger::OnActivated);
}

void SelfEffectAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("effectBase", effectBase);
}

void LastingAudioTrigger::DescribeOperations(Operations& op) {
    BaseAudioTrigger::DescribeOperations(op);
    op("Deactivate", &LastingAudioTrigger::Deactivate);
}

void SelfEffectAudioTrigger::WhenCreated() {
    if (!Beside(effectBase, *this)) return;
    // Two separate subscriptions: the first starts the sound at the effect's receiver, the second
    // ends it with the effect. Each handler removes only itself, so a start does not cancel the
    // wait for the end.
    effectBase->Activated.Add(this, &SelfEffectAudioTrigger::OnActivated);
    effectBase->Destroyed.Add(this, &SelfEffectAudioTrigger::OnEffectDestroyed);
}

void SelfEffectAudioTrigger::OnActivated() {
    effectBase->Activated.Remove(this, &SelfEffectAudioTrigger::OnActivated);
    Activate(ReceiverOf(effectBase));
}

void SelfEffectAudioTrigger::OnEffectDestroyed() {
    effectBase->Destroyed.Remove(this, &SelfEffectAudioTrigger::OnEffectDestroyed);
    Deactivate();
}

void SelfEffectAudioTrigger::WhenDestroyed() {
    if (!effectBase) return;
    // Either handler may still be waiting, for instance when the trigger is destroyed between the
    // effect's activation and its end, so both are removed.
    effectBase->Activated.Remove(this, &SelfEffectAudioTrigger::OnActivated);
    effectBase->Destroyed.Remove(this, &SelfEffectAudioTrigger::OnEffectDestroyed);
}

void DestroySelfEffectAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("effectBase", effectBase);
}

void DestroySelfEffectAudioTrigger::WhenCreated() {
    if (Beside(effectBase, *this)) effectBase->Destroyed.Add(this, &DestroySelfEffectAudioTrigger::OnEffectDestroyed);
}

// Plays at the receiver rather than at the effect, which is the object going away. The receiver is
// read at this moment, not at creation, when it may not have been set yet.
void DestroySelfEffectAudioTrigger::OnEffectDestroyed() { Activate(ReceiverOf(effectBase)); }

void DestroySelfEffectAudioTrigger::WhenDestroyed() {
    if (effectBase) effectBase->Destroyed.Remove(this, &DestroySelfEffectAudioTrigger::OnEffectDestroyed);
}

void FatalityAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("fatality", fatality);
}

void FatalityAudioTrigger::WhenCreated() {
    if (!Beside(fatality, *this)) return;
    fatality->Started.Add(this, &FatalityAudioTrigger::OnStarted);
    fatality->Destroyed.Add(this, &FatalityAudioTrigger::OnFatalityDestroyed);
}

void FatalityAudioTrigger::OnStarted() {
    fatality->Started.Remove(this, &FatalityAudioTrigger::OnStarted);
    // The target is the fatality's own transform, unlike the effect triggers, which use the
    // receiver's.
    Activate(fatality->GetTransform());
}

void FatalityAudioTrigger::OnFatalityDestroyed() {
    fatality->Destroyed.Remove(this, &FatalityAudioTrigger::OnFatalityDestroyed);
    Deactivate();
}

void FatalityAudioTrigger::WhenDestroyed() {
    if (!fatality) return;
    fatality->Started.Remove(this, &FatalityAudioTrigger::OnStarted);
    fatality->Destroyed.Remove(this, &FatalityAudioTrigger::OnFatalityDestroyed);
}

void DynamicDamageZoneAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("eventType", eventType);
    f("dynamicDamageZone", dynamicDamageZone);
}

void DynamicDamageZoneAudioTrigger::WhenCreated() {
    if (!Beside(dynamicDamageZone, *this)) return;
    DynamicDamageZone& zone = *dynamicDamageZone;
    // Only one of the three events is joined, chosen by the value eventType has at creation;
    // whatever is neither StopMoving nor StartMoving falls to OnStageChanged.
    Event<>& heard = eventType == DynamicDamageZoneEventType::StopMoving    ? zone.OnStopMoving
                     : eventType == DynamicDamageZoneEventType::StartMoving ? zone.OnStartMoving
                                                                            : zone.OnStageChanged;
    heard.Add(this, [this] { Activate(); });
}

void DynamicDamageZoneAudioTrigger::WhenDestroyed() {
    if (!dynamicDamageZone) return;
    // Clears all three events instead of choosing one again, so the removal stays right even if
    // eventType has changed since creation.
    for (Event<>* heard :
         {&dynamicDamageZone->OnStageChanged, &dynamicDamageZone->OnStopMoving, &dynamicDamageZone->OnStartMoving})
        heard->RemoveAll(this);
}

void ProjectileAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("eventType", eventType);
    f("projectile", projectile);
}

void ProjectileAudioTrigger::WhenCreated() {
    // The event brings a Vector3, which is dropped here: the sound is played without a target of
    // its own.
    if (Beside(projectile, *this)) HearProjectile(*projectile, eventType, this, [this](Vector3) { Activate(); });
}

void ProjectileAudioTrigger::WhenDestroyed() {
    if (projectile) StopHearingProjectile(*projectile, this);
}

void SpawnableObjectAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("eventType", eventType);
    f("spawnableObject", spawnableObject);
}

// Asks the spawned object's own view, where the network triggers go through a NetworkComponent.
// With no object or no view the sound is not held back.
bool SpawnableObjectAudioTrigger::IsCulled() const {
    const Ref<NetworkView> view = spawnableObject ? spawnableObject->NetworkViewObserver() : nullptr;
    return view && view->IsNetworkCulled();
}

void SpawnableObjectAudioTrigger::WhenCreated() {
    if (!Beside(spawnableObject, *this)) return;
    // The two tests stand apart with no fallback, so an eventType that is neither Spawned nor
    // Destroyed would subscribe to nothing.
    if (eventType == SpawnableObjectEventType::Spawned) spawnableObject->Spawned.Add(this, [this] { Activate(); });
    if (eventType == SpawnableObjectEventType::Destroyed) spawnableObject->Destroyed.Add(this, [this] { Activate(); });
}

void SpawnableObjectAudioTrigger::WhenDestroyed() {
    if (!spawnableObject) return;
    spawnableObject->Spawned.RemoveAll(this);
    spawnableObject->Destroyed.RemoveAll(this);
}

void VfxAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("eventType", eventType);
    f("vfxEffect", vfxEffect);
}

void VfxAudioTrigger::WhenCreated() {
    // An eventType other than Initiated listens to Destroyed, so this trigger always joins one
    // event once it has an effect.
    if (!Beside(vfxEffect, *this)) return;
    (eventType == VfxEventType::Initiated ? vfxEffect->Initiated : vfxEffect->Destroyed).Add(this, [this] {
        Activate();
    });
}

void VfxAudioTrigger::WhenDestroyed() {
    if (!vfxEffect) return;
    vfxEffect->Initiated.RemoveAll(this);
    vfxEffect->Destroyed.RemoveAll(this);
}

void DragAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("draggable", draggable);
}

void DragAudioTrigger::WhenStarted() {
    // The derived trigger names the event through Heard, so joining and leaving are written once
    // for the start and the end of a drag. Heard must give the same event both times, or
    // WhenDestroyed would leave the handler behind.
    if (Beside(draggable, *this)) Heard(*draggable).Add(this, [this] { Activate(); });
}

void DragAudioTrigger::WhenDestroyed() {
    if (draggable) Heard(*draggable).RemoveAll(this);
}

Event<>& StartDragAudioTrigger::Heard(Draggable& dragged) const { return dragged.OnStartedDrag; }

Event<>& EndDragAudioTrigger::Heard(Draggable& dragged) const { return dragged.OnEndedDrag; }

void MapUiAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("landingMapUi", landingMapUi);
}

void MapUiAudioTrigger::WhenStarted() {
    if (Beside(landingMapUi, *this)) landingMapUi->OnCrossSpawned.Add(this, &MapUiAudioTrigger::OnCrossSpawned);
}

void MapUiAudioTrigger::OnCrossSpawned() {
    // Only the first cross is heard: the handler takes itself off before playing, so moving or
    // placing further crosses stays silent.
    landingMapUi->OnCrossSpawned.Remove(this, &MapUiAudioTrigger::OnCrossSpawned);
    Activate();
}

} // namespace Torvane
