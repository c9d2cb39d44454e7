/*
 * Turns a template and an impact source into a replicated object. The pose is checked first, then
 * the source and the scale are packed into spawn parameters under the keys that SpawnableObject
 * reads back when it initialises. SpawnSummon takes the same path and adds the target afterwards.
 */
#include "projectiles/spawnables/NetworkSpawner.h"

#include "combat/targets/ITargetable.h"
#include "engine/core/Log.h"
#include "net/replication/objects/NetworkObjectsManager.h"
#include "net/replication/values/DataHelper.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "projectiles/summons/SummonedObject.h"
#include "shell/BattleManager.h"

namespace Torvane {

REGISTER(NetworkSpawner);

Ref<SpawnableObject> NetworkSpawner::SpawnObject(Ref<SpawnableObject> spawnableObjectPrefab,
                                                 const ImpactSourceRef& impactSource, Vector3 position,
                                                 Vector3 rotation, Vector3 scale) {
    if (!spawnableObjectPrefab) {
        Log::Error("[NetworkSpawner] No template to spawn");
        return nullptr;
    }
    // A single non-finite component in any of the three vectors refuses the spawn, so callers have
    // to be ready for null.
    if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(scale)) {
        Log::Error("[NetworkSpawner] {0} refused: its pose is not finite", spawnableObjectPrefab->Name());
        return nullptr;
    }
    EventDictionary parameters;
    // Without a source the key is left out, and the object then takes an environment source as it
    // initialises.
    if (impactSource) parameters.Set(uint8_t(SpawnableObject::SpellDataParamIndex), impactSource->ToNetData());
    parameters.Set(uint8_t(SpawnableObject::ScaleParamIndex), DataHelper::ToArray(scale));
    const Ref<SpawnableObject> spawned =
        NetworkObjectsManager::InstantiateNetworkObject(spawnableObjectPrefab, position, Euler(rotation), parameters);
    if (spawned) spawned->Host()->SetName(spawnableObjectPrefab->Name());
    return spawned;
}

Ref<SummonedObject> NetworkSpawner::SpawnSummon(Ref<SummonedObject> summonPrefab, const ImpactSourceRef& impactSource,
                                                Vector3 position, Vector3 rotation, Vector3 scale,
                                                ITargetable* target) {
    const Ref<SummonedObject> summon =
        SpawnObject(summonPrefab.As<SpawnableObject>(), impactSource, position, rotation, scale).As<SummonedObject>();
    // The target is not among the spawn parameters, so it can only be set once the summon exists;
    // -1 stands for no target.
    if (summon) summon->SetTarget(target ? target->SnapableNetId() : -1);
    return summon;
}

} // namespace Torvane
