/*
 * Spawns, tracks and ends visual effects on each peer and keeps the copies in step through RPCs. A
 * VfxSlot triggers its presets through VfxManager::SpawnVfx, which resolves the placement once,
 * makes the local copy and sends the same data and id to the others. The Handle methods do the
 * local work for both the caller and the RPCs, and share the table of live effects and the set of
 * ids whose destruction came before their spawn. VfxLibrary turns the library id sent over the
 * network back into a prefab.
 */
#include "vfx/effects/VfxManager.h"

#include "engine/core/Log.h"
#include "engine/maths/Color.h"
#include "engine/maths/Random.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "shell/data/GameData.h"
#include "shell/pools/ObjectsPoolManager.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxInitiationData.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Torvane {

REGISTER(VfxLibrary);
REGISTER(VfxManager);

void VfxLibrary::Describe(Fields& f) { f("vfxPrefabs", vfxPrefabs); }

void VfxLibrary::Init() {
    // Clearing first lets Init run again after the prefab list has changed.
    cachedVfxPrefabs.clear();
    for (const Ref<VfxEffect>& prefab : vfxPrefabs) {
        if (!prefab) {
            Log::Error("Missing vfx prefab in vfx library!");
            continue;
        }
        // The first prefab with an id keeps it; a later one is only warned about and cannot be
        // found by that id.
        if (!cachedVfxPrefabs.emplace(prefab->libraryId, prefab).second)
            Log::Warning("Duplicate libraryId of vfx prefab [{0}] founded!", prefab->libraryId);
    }
}

Ref<VfxEffect> VfxLibrary::FindVfxPrefab(int vfxLibraryId) const {
    const auto found = cachedVfxPrefabs.find(vfxLibraryId);
    if (found == cachedVfxPrefabs.end()) {
        Log::Error("Not found vfx prefab libraryId [{0}]", vfxLibraryId);
        return nullptr;
    }
    // The id was registered, but its reference has become empty since. The caller gets null here
    // as well.
    if (!found->second) Log::Error("Vfx prefab with libraryId [{0}] not founded!", vfxLibraryId);
    return found->second;
}

void VfxPreset::Describe(Fields& f) {
    f("vfxPrefab", vfxPrefab);
    f("isNetwork", isNetwork);
    f("setParent", setParent);
    f("parentSnapPoint", parentSnapPoint);
    f("useParentPosition", useParentPosition);
    f("useParentRotation", useParentRotation);
    f("useParentScale", useParentScale);
    f("positionOffset", positionOffset);
    f("rotationOffset", rotationOffset);
    f("scaleOffset", scaleOffset);
    f("isDependentLifetime", isDependentLifetime);
    f("parametersToRead", parametersToRead);
}

void VfxSlot::Describe(Fields& f) { f("vfxPresets", vfxPresets); }

Ref<VfxManager> VfxSlot::GetVfxManager() const { return MatchVfx(); }

void VfxSlot::Trigger(ISnapable& snapable, std::span<const VfxParameter> vfxParameters) {
    // The position, rotation and unit scale passed below count only for a preset that neither
    // attaches to its parent nor takes that value from the snap point. A refused spawn returns
    // null and is not recorded.
    const Ref<VfxManager> manager = GetVfxManager();
    for (const VfxPreset& preset : vfxPresets)
        if (const Ref<VfxEffect> effect = manager->SpawnVfx(preset, {}, {}, Vector3(1), &snapable, vfxParameters))
            AddVfx(effect);
}

void VfxSlot::Trigger(Vector3 position, Quaternion rotation, Vector3 scale,
                      std::span<const VfxParameter> vfxParameters) {
    const Ref<VfxManager> manager = GetVfxManager();
    for (const VfxPreset& preset : vfxPresets)
        if (const Ref<VfxEffect> effect = manager->SpawnVfx(preset, position, rotation, scale, nullptr, vfxParameters))
            AddVfx(effect);
}

void VfxSlot::Prune() {
    // Effect instances are pooled, so a reference alone does not tell which effect it serves. An
    // entry recorded at use 3 is dropped once the instance reports use 4, even though it is
    // enabled again.
    std::erase_if(spawnedVfxes, [](const Spawned& spawned) {
        return !spawned.effect || spawned.effect->Uses() != spawned.use || !spawned.effect->IsEnabled();
    });
}

void VfxSlot::AddVfx(Ref<VfxEffect> vfxEffect) {
    // Pruning at each addition keeps the list from filling with ended effects in a slot that is
    // triggered often.
    Prune();
    spawnedVfxes.push_back({vfxEffect, vfxEffect->Uses()});
}

void VfxSlot::RemoveVfx(Ref<VfxEffect> vfxEffect) {
    // The use must match too, so that an entry left from an earlier use of the same instance is
    // not taken for the present one.
    std::erase_if(spawnedVfxes, [&](const Spawned& spawned) {
        return spawned.effect == vfxEffect && spawned.use == vfxEffect->Uses();
    });
}

// Applies the reverse of the test in Prune but changes nothing, as it is const. The result is a
// copy, so callers may end effects while they walk through it.
std::vector<Ref<VfxEffect>> VfxSlot::SpawnedVfxes() const {
    std::vector<Ref<VfxEffect>> live;
    for (const Spawned& spawned : spawnedVfxes)
        if (spawned.effect && spawned.effect->Uses() == spawned.use && spawned.effect->IsEnabled())
            live.push_back(spawned.effect);
    return live;
}

void VfxSlot::UpdateDependentLifetimeEffects(float lifetime) {
    const Ref<VfxManager> manager = GetVfxManager();
    for (const Ref<VfxEffect>& effect : SpawnedVfxes())
        if (effect && effect->IsDependentLifetime()) manager->UpdateVfxLifetime(effect, lifetime);
}

void VfxSlot::DestroyDependentLifetimeEffects() {
    for (const Ref<VfxEffect>& effect : SpawnedVfxes())
        if (effect && effect->IsDependentLifetime()) effect->DestroyVfx();
    Prune();
}

void VfxManager::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    // The names must match the strings passed to Rpc in SpawnVfx, DestroyVfx and
    // UpdateVfxLifetime.
    rpc("RpcSpawnVfx", &VfxManager::RpcSpawnVfx);
    rpc("RpcDestroyVfx", &VfxManager::RpcDestroyVfx);
    rpc("RpcUpdateVfxLifetime", &VfxManager::RpcUpdateVfxLifetime);
}

Ref<VfxLibrary> VfxManager::GetVfxLibrary() const { return GameData::Current()->vfxLibrary; }

Ref<ObjectsPoolManager> VfxManager::GetObjectsPoolManager() const { return MatchPools(); }

Ref<VfxEffect> VfxManager::Find(int vfxId) {
    const auto found = vfxEffects.find(vfxId);
    if (found == vfxEffects.end()) return nullptr;
    // An effect that stood below an object that has since been destroyed went with it.
    if (!found->second) {
        // Stale entries are dropped only when they are looked up, which is why Find is not const.
        // The id then counts as unused.
        vfxEffects.erase(found);
        return nullptr;
    }
    return found->second;
}

Ref<VfxEffect> VfxManager::SpawnVfx(const VfxPreset& vfxPreset, Vector3 position, Quaternion rotation, Vector3 scale,
                                    ISnapable* parent, std::span<const VfxParameter> vfxParameters) {
    const VfxInitiationData data =
        VfxInitiationData::CreateConfiguration(vfxPreset, position, rotation, scale, parent, vfxParameters);
    // The id is drawn at random from the int range, so peers need not agree on one beforehand.
    // HandleSpawnVfx refuses an id that is already live.
    const int id = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const Ref<VfxEffect> effect = HandleSpawnVfx(vfxPreset.vfxPrefab, id, data);
    // The prefab travels as its library id. It is checked again because HandleSpawnVfx only logs
    // an empty one. If the effect was ended through DestroyVfx during its Init, the destroy
    // message has already gone out, and receivers that get it first skip this spawn through
    // missedDestroyedVfxes.
    if (vfxPreset.isNetwork && vfxPreset.vfxPrefab)
        Rpc("RpcSpawnVfx", RpcTargets::Others, vfxPreset.vfxPrefab->libraryId, id, data);
    return effect;
}

// Null means either that no parent was asked for or that this peer does not have it; only the
// second is warned about.
Ref<Transform> VfxManager::TryFindVfxParent(const VfxInitiationData& data) {
    if (data.parentNetId == -1) return nullptr;
    if (const Ref<ISnapable> snapable = FindNetworkBehaviour<ISnapable>(data.parentNetId))
        return snapable->GetSpanPointTransform(data.parentSnapPoint);
    Log::Warning("ISnapable parent with netid: {0} hasn't founded!", data.parentNetId);
    return nullptr;
}

Ref<VfxEffect> VfxManager::HandleSpawnVfx(Ref<VfxEffect> vfxPrefab, int id, const VfxInitiationData& data) {
    if (!vfxPrefab) {
        Log::Error("[VfxManager] A preset without an effect was triggered");
        return nullptr;
    }
    // The erase both tests and uses up the mark, so one early destruction cancels one spawn and
    // the id can be used afterwards.
    if (missedDestroyedVfxes.erase(id)) {
        Log::Warning("[VfxManager] Vfx [instantiationId: {0}] already has been destroyed in past! Ignore spawn Vfx "
                     "[{1}, lib id [{2}]!",
                     id, vfxPrefab->Name(), vfxPrefab->libraryId);
        return nullptr;
    }
    if (Find(id)) {
        Log::Error("[VfxManager] instantiationId [{0}] is already used! Fuuuuuuuuuuuuuu!", id);
        return nullptr;
    }
    const Ref<ObjectsPoolManager> pool = GetObjectsPoolManager();
    const Ref<Transform> parent = TryFindVfxParent(data);
    Ref<VfxEffect> effect;
    if (!parent) {
        effect = pool->InstantiateObject(vfxPrefab, data.position, Euler(data.rotation));
        if (effect) effect->GetTransform()->SetLocalScale(data.scale);
    } else if (data.setParent) {
        effect = pool->InstantiateObject(vfxPrefab, parent->Position(), parent->Rotation(), parent->Host());
        if (effect) {
            const Ref<Transform> transform = effect->GetTransform();
            // The local values are set after the instance has been placed under the parent, since
            // they are relative to it.
            transform->SetLocalPosition(data.position);
            transform->SetLocalEulerAngles(data.rotation);
            // The scale offset is added to the snap point's own local scale: 2 with an offset of
            // 0.5 gives a local scale of 2.5.
            transform->SetLocalScale(parent->LocalScale() + data.scale);
        }
    } else {
        effect = Instantiate(vfxPrefab, data.position, Euler(data.rotation));
        if (effect) effect->GetTransform()->SetLocalScale(data.scale);
    }
    // The pool has logged why it had none.
    if (!effect) return nullptr;
    effect->Host()->SetName(vfxPrefab->Name());

    initialising = effect;
    endedWhileInitialising = false;
    // The id has to be set before Init, because HandleDestroyVfx recognises an effect that ends
    // during Init by comparing it.
    effect->instanceId = id;
    effect->Init(id, data);
    initialising = nullptr;
    // HandleDestroyVfx has already given the instance back to the pool, so it must be neither
    // registered nor returned.
    if (endedWhileInitialising) return nullptr;

    // Registered before the event is raised, so listeners can already find the effect by its id.
    vfxEffects[effect->instanceId] = effect;
    VfxSpawned(effect);
    return effect;
}

void VfxManager::DestroyVfx(Ref<VfxEffect> vfxEffect) {
    // The id and the flag are read first, because HandleDestroyVfx hands the instance back to the
    // pool, where it no longer belongs to this effect.
    const int id = vfxEffect->instanceId;
    const bool replicated = vfxEffect->isNetwork;
    HandleDestroyVfx(id);
    if (replicated) Rpc("RpcDestroyVfx", RpcTargets::Others, id);
}

void VfxManager::HandleDestroyVfx(int vfxId) {
    if (initialising && initialising->instanceId == vfxId) {
        // It ended before it was registered: it goes back to the pool and is never reported as spawned.
        const Ref<VfxEffect> ended = std::exchange(initialising, nullptr);
        endedWhileInitialising = true;
        ended->HandleDestroyVfx();
        GetObjectsPoolManager()->StoreObject(ended);
        return;
    }
    const Ref<VfxEffect> effect = Find(vfxId);
    if (!effect) {
        // The destruction may have arrived before the spawn. The id is remembered so that
        // HandleSpawnVfx can refuse the late spawn instead of leaving an effect that nobody ends.
        missedDestroyedVfxes.insert(vfxId);
        return;
    }
    // The order matters: the effect ends itself, its id is freed, listeners are told, and only
    // then does the pool get the instance. Listeners thus see it before it can be reused, but no
    // longer find it by id.
    effect->HandleDestroyVfx();
    vfxEffects.erase(vfxId);
    VfxDestroyed(effect);
    GetObjectsPoolManager()->StoreObject(effect);
}

void VfxManager::UpdateVfxLifetime(Ref<VfxEffect> vfxEffect, float lifetime) {
    vfxEffect->SetLifetimeLeft(lifetime);
    if (vfxEffect->isNetwork) Rpc("RpcUpdateVfxLifetime", RpcTargets::Others, vfxEffect->instanceId, lifetime);
}

void VfxManager::RpcSpawnVfx(int libraryId, int instantiationId, VfxInitiationData data) {
    // Calls HandleSpawnVfx and not SpawnVfx, so a received spawn is not sent out again.
    // FindVfxPrefab has logged an unknown library id.
    if (const Ref<VfxEffect> prefab = GetVfxLibrary()->FindVfxPrefab(libraryId))
        HandleSpawnVfx(prefab, instantiationId, data);
}

void VfxManager::RpcDestroyVfx(int vfxId) { HandleDestroyVfx(vfxId); }

void VfxManager::RpcUpdateVfxLifetime(int vfxId, float lifetime) {
    // Each copy counts down by itself, so this one may have ended before the message came; that
    // gives a warning and nothing else.
    if (const Ref<VfxEffect> effect = Find(vfxId)) return effect->SetLifetimeLeft(lifetime);
    Log::Warning(
        DebugUtils::AddColorTag(fmt::format("[VfxManager] vfx [vfxId: {0}] not founded to update lifetime!", vfxId),
                                Color(0.25f, 0.5f, 0.75f, 1)));
}

} // namespace Torvane
