#pragma once

#include "engine/content/Asset.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "vfx/effects/VfxParameter.h"
#include "visuals/skins/SnapPointType.h"

#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Torvane {

class ObjectsPoolManager;
class VfxEffect;
class VfxInitiationData;
class VfxManager;

// Every effect template by its library id, which is the same on every peer. Each is also pooled under its name.
class VfxLibrary : public Asset {
public:
    std::vector<Ref<VfxEffect>> vfxPrefabs;

    void Describe(Fields& f) override;
    void Init();
    // Logs when there is none.
    Ref<VfxEffect> FindVfxPrefab(int vfxLibraryId) const;

private:
    std::unordered_map<int, Ref<VfxEffect>> cachedVfxPrefabs;
};

// One effect that a gameplay object shows, and how it is placed.
struct VfxPreset {
    Ref<VfxEffect> vfxPrefab;
    bool isNetwork = false;
    bool setParent = false;
    SnapPointType parentSnapPoint = SnapPointType::None;
    bool useParentPosition = false, useParentRotation = false, useParentScale = false;
    Vector3 positionOffset, rotationOffset, scaleOffset;
    bool isDependentLifetime = false;
    VfxParameterType parametersToRead = VfxParameterType(0);

    void Describe(Fields& f);
};

// The effects of a gameplay object, and those of them that still live. A slot may end before its effects.
class VfxSlot {
public:
    std::vector<VfxPreset> vfxPresets;

    void Describe(Fields& f);
    Ref<VfxManager> GetVfxManager() const;

    void Trigger(ISnapable& snapable, std::span<const VfxParameter> vfxParameters = {});
    void Trigger(Vector3 position, Quaternion rotation, Vector3 scale,
                 std::span<const VfxParameter> vfxParameters = {});
    void AddVfx(Ref<VfxEffect> vfxEffect);
    void RemoveVfx(Ref<VfxEffect> vfxEffect);
    void UpdateDependentLifetimeEffects(float lifetime);
    void DestroyDependentLifetimeEffects();
    // Those of its effects that have not ended.
    std::vector<Ref<VfxEffect>> SpawnedVfxes() const;

private:
    struct Spawned {
        Ref<VfxEffect> effect;
        int use;
    };

    // An entry whose instance has ended or gone on to serve another effect no longer counts.
    void Prune();

    std::vector<Spawned> spawnedVfxes;
};

// The match's visual effects. The peer that triggers one draws its id and tells the others, who make their own copies;
// each copy counts its own lifetime down.
class VfxManager : public NetworkBehaviour {
public:
    Event<Ref<VfxEffect>> VfxSpawned, VfxDestroyed;

    void DescribeRpcs(RpcTable& rpc) override;

    Ref<VfxLibrary> GetVfxLibrary() const;
    Ref<ObjectsPoolManager> GetObjectsPoolManager() const;

    // Null when this peer refused it; a replicated preset is sent to the others all the same.
    Ref<VfxEffect> SpawnVfx(const VfxPreset& vfxPreset, Vector3 position, Quaternion rotation, Vector3 scale,
                            ISnapable* parent, std::span<const VfxParameter> vfxParameters);
    Ref<VfxEffect> HandleSpawnVfx(Ref<VfxEffect> vfxPrefab, int instantiationId,
                                  const VfxInitiationData& vfxInitiationData);
    static Ref<Transform> TryFindVfxParent(const VfxInitiationData& vfxInitiationData);
    void DestroyVfx(Ref<VfxEffect> vfxEffect);
    void HandleDestroyVfx(int vfxId);
    void UpdateVfxLifetime(Ref<VfxEffect> vfxEffect, float lifetime);

    void RpcSpawnVfx(int libraryId, int instantiationId, VfxInitiationData data);
    void RpcDestroyVfx(int vfxId);
    void RpcUpdateVfxLifetime(int vfxId, float lifetime);

    // The live effect of that id, or null.
    Ref<VfxEffect> Find(int vfxId);
    bool IsMissed(int vfxId) const { return missedDestroyedVfxes.contains(vfxId); }

private:
    std::unordered_map<int, Ref<VfxEffect>> vfxEffects;
    std::unordered_set<int> missedDestroyedVfxes;
    // The id of the effect that is being initialised, which may end before it is registered.
    Ref<VfxEffect> initialising;
    bool endedWhileInitialising = false;
};

} // namespace Torvane
