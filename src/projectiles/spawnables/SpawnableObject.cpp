/*
 * Runs the life of spell-created objects, replicated and local, and of the pooled visuals and
 * effect slots that go with them. Initialisation decodes the spawn parameters and ends in Init,
 * which sets the source, starts the countdown, fetches the visual and then raises Spawned. The
 * countdown ends in DestroySpawnableObject, which returns the visual and destroys the host where
 * permitted, while Destroyed is raised from the network destruction. LocalSpawnedObject counts
 * down the same way but ends in the pool.
 */
#include "projectiles/spawnables/SpawnableObject.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "match/MatchHubs.h"
#include "net/replication/values/DataHelper.h"
#include "shell/pools/ObjectsPoolManager.h"
#include "spells/targets/TargetDetectorModule.h"

namespace Torvane {

REGISTER(SpawnableObject);
REGISTER(SpawnableObjectPoolableVfx);
REGISTER(LocalSpawnedObject);
REGISTER(SpawnableObjectVfxSlot);

void SpawnableObject::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("lifeTime", lifeTime);
    f("usesPoolableVfx", usesPoolableVfx);
    f("poolablePrefab", poolablePrefab);
    // Content may bind a part's operation to the object's end on each peer, such as an ejector's.
    f("destroyed", Destroyed);
}

Shared<ImpactOwner> SpawnableObject::GetImpactOwner() const {
    return impactSource ? impactSource->impactOwner : nullptr;
}

Shared<ImpactData> SpawnableObject::GetImpactData() const {
    return impactSource ? impactSource->GetImpactData() : nullptr;
}

Ref<ObjectsPoolManager> SpawnableObject::GetObjectsPoolManager() { return MatchPools(); }

void SpawnableObject::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    ImpactSourceRef source;
    if (ContainParameter(SpellDataParamIndex)) {
        try {
            source = ImpactSource::FromNetData(GetParameter(SpellDataParamIndex));
        } catch (const std::exception& error) {
            Log::Error("[SpawnableObject] {0}: unreadable impact source, the environment's is taken: {1}", Name(),
                       error.what());
        }
    }
    // Covers both a missing parameter and an unreadable one. Init dereferences the source, so it
    // must not be null from here on.
    if (!source) source = ImpactSource::Environment(*this);
    if (ContainParameter(ScaleParamIndex)) {
        try {
            const Vector3 scale = DataHelper::ToVector3(GetParameter(ScaleParamIndex));
            // A scale of about one means no change, not a reset: a template scaled to 2 stays at
            // 2, whereas a parameter of 1.5 replaces that with 1.5.
            if (!Approximately(scale, Vector3(1))) GetTransform()->SetLocalScale(scale);
        } catch (const std::exception& error) {
            Log::Error("[SpawnableObject] {0}: unreadable scale, the template's is kept: {1}", Name(), error.what());
        }
    }
    Init(source);
}

void SpawnableObject::OnNetworkDestroy() {
    ActorComponent::OnNetworkDestroy();
    // Raised here and not in DestroySpawnableObject, so an object destroyed over the network by
    // something other than its timer still tells its listeners.
    Destroyed(this);
}

void SpawnableObject::Init(ImpactSourceRef source) {
    // The object works with an ImpactSource of its own, built from the given one and marked as
    // coming from a spawnable object.
    impactSource = MakeShared<ImpactSource>(*source, ImpactSourceType::SpawnableObject);
    if (lifeTime > 0) lifeCoroutine = StartRoutine(LifeTimer());
    if (usesPoolableVfx && poolablePrefab)
        if (const Ref<ObjectsPoolManager> pool = GetObjectsPoolManager())
            poolableObject =
                pool->InstantiateObject(poolablePrefab, GetTransform()->Position(), GetTransform()->Rotation(), Host());
    // Set before the event, so that a handler calling WaitSpawnableObjectSpawn meanwhile is called
    // at once and not added to the list being raised.
    isSpawnableObjectSpawned = true;
    Spawned(this);
}

Routine SpawnableObject::LifeTimer() {
    lifeTimeLeft = lifeTime;
    // Time is taken off in whole frames, so the end can come up to a frame late: a lifetime of 1
    // with frames of 0.3 leaves 0.7, 0.4, 0.1, then -0.2, and ends after the fourth.
    while (lifeTimeLeft > 0) {
        lifeTimeLeft -= Time::Delta();
        co_await EndOfFrame();
    }
    lifeCoroutine = RoutineHandle();
    DestroySpawnableObject();
}

void SpawnableObject::RestartLifeTimer() {
    // Two countdowns would both take time off the same lifeTimeLeft. The new one starts from the
    // current lifeTime, which should be above 0, or the object ends at once.
    StopRoutine(lifeCoroutine);
    lifeCoroutine = StartRoutine(LifeTimer());
}

void SpawnableObject::DestroySpawnableObject() {
    if (usesPoolableVfx && poolableObject) {
        if (const Ref<ObjectsPoolManager> pool = GetObjectsPoolManager()) pool->StoreObject(poolableObject);
        // Forgetting the visual keeps a second call from storing the same one twice.
        poolableObject = nullptr;
    }
    // Peers without permission give back their own visual but leave the host to the owner's
    // destruction.
    if (HasExecutionPermission()) Host()->Destroy();
}

std::vector<StatDescription> SpawnableObject::GetStatsDescriptions() const { return {}; }

void SpawnableObjectPoolableVfx::Describe(Fields& f) {
    f("particleSystem", particleSystem);
    f("targetTransform", targetTransform);
    f("targetScale", targetScale);
}

void SpawnableObjectPoolableVfx::Enable() {
    PoolableObject::Enable();
    if (targetTransform) targetTransform->SetLocalScale(targetScale);
    if (particleSystem) particleSystem->Play();
}

void SpawnableObjectPoolableVfx::Disable() {
    PoolableObject::Disable();
    if (targetTransform) targetTransform->SetLocalScale(targetScale);
    // Particles still in the air are removed too, so none of them show up in the next use.
    if (particleSystem) particleSystem->StopAndClear();
}

void LocalSpawnedObject::Describe(Fields& f) {
    SpawnableObjectPoolableVfx::Describe(f);
    f("lifeTime", lifeTime);
    f("targetDetector", targetDetector);
}

void LocalSpawnedObject::OnValidate() {
    SpawnableObjectPoolableVfx::OnValidate();
    if (!targetDetector) targetDetector = FindComponent<TargetDetectorModule>();
}

Shared<ImpactOwner> LocalSpawnedObject::GetImpactOwner() const {
    return impactSource ? impactSource->impactOwner : nullptr;
}

Shared<ImpactData> LocalSpawnedObject::GetImpactData() const {
    return impactSource ? impactSource->GetImpactData() : nullptr;
}

void LocalSpawnedObject::Init(ImpactSourceRef source) {
    impactSource = MakeShared<ImpactSource>(*source, ImpactSourceType::SpawnableObject);
    if (lifeTime > 0) lifeCoroutine = StartRoutine(LifeTimer());
}

Routine LocalSpawnedObject::LifeTimer() {
    lifeTimeLeft = lifeTime;
    while (lifeTimeLeft > 0) {
        lifeTimeLeft -= Time::Delta();
        co_await EndOfFrame();
    }
    // Going back to the pool disables this object, and Disable stops lifeCoroutine. With the
    // handle cleared first, this routine does not stop itself while it is still running.
    lifeCoroutine = RoutineHandle();
    DestroyLocalObject();
}

void LocalSpawnedObject::DestroyLocalObject() {
    // Without a pool there is nowhere to return to, so the host is destroyed instead.
    if (const Ref<ObjectsPoolManager> pool = SpawnableObject::GetObjectsPoolManager())
        pool->StoreObject(this);
    else
        Host()->Destroy();
}

void LocalSpawnedObject::Disable() {
    // A copy taken back early must not count down into its next use.
    StopRoutine(lifeCoroutine);
    SpawnableObjectPoolableVfx::Disable();
}

void SpawnableObjectVfxSlot::Describe(Fields& f) {
    f("eventType", eventType);
    f("vfxSlot", vfxSlot);
    f("spawnableObject", spawnableObject);
}

void SpawnableObjectVfxSlot::OnValidate() {
    if (!spawnableObject) spawnableObject = FindComponent<SpawnableObject>();
}

void SpawnableObjectVfxSlot::WhenCreated() {
    if (!spawnableObject) return;
    // LifeTime matches neither test, so a slot set to it stays silent.
    if (eventType == SpawnableObjectEventType::Spawned)
        spawnableObject->Spawned.Add(this, &SpawnableObjectVfxSlot::Trigger);
    if (eventType == SpawnableObjectEventType::Destroyed)
        spawnableObject->Destroyed.Add(this, &SpawnableObjectVfxSlot::Trigger);
}

void SpawnableObjectVfxSlot::WhenDestroyed() {
    if (!spawnableObject) return;
    spawnableObject->Spawned.Remove(this, &SpawnableObjectVfxSlot::Trigger);
    spawnableObject->Destroyed.Remove(this, &SpawnableObjectVfxSlot::Trigger);
}

void SpawnableObjectVfxSlot::Trigger(Ref<SpawnableObject> spawned) {
    // A snapable object is handed to the slot itself. Otherwise the effect only gets the pose as
    // it is at this moment.
    if (const Ref<ISnapable> snapable = spawned->FindComponent<ISnapable>()) return vfxSlot.Trigger(*snapable);
    const Ref<Transform> transform = spawned->GetTransform();
    vfxSlot.Trigger(transform->Position(), transform->Rotation(), transform->LocalScale());
}

} // namespace Torvane
