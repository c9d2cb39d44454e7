/*
 * Keeps the projectiles of a match in step between peers. A public call does the work here and
 * sends an RPC to the others, whose Rpc methods decode it and call the same Handle method; they do
 * not call the public methods, so nothing is sent a second time. The projectiles map holds the
 * live ones by instantiation id. A message may name an id that is not in it: a destroy is then
 * remembered in missedDestroyedProjectiles so that a later spawn is dropped, while a turn is
 * ignored.
 */
#include "projectiles/projectiles/ProjectileManager.h"

#include "combat/targets/ITargetable.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "projectiles/projectiles/Aimer.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "server/ServerMode.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "shell/pools/ObjectsPoolManager.h"

#include <limits>

namespace Torvane {

REGISTER(ProjectileManager);

void ProjectileManager::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    // These names must match the strings passed to Rpc further down.
    rpc("RpcSpawnProjectile", &ProjectileManager::RpcSpawnProjectile);
    rpc("RpcDestroyProjectile", &ProjectileManager::RpcDestroyProjectile);
    rpc("RpcChangeDirection", &ProjectileManager::RpcChangeDirection);
}

void ProjectileManager::OnNetworkObjectInitialize() {
    NetworkBehaviour::OnNetworkObjectInitialize();
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.WaitEvent(this, &ProjectileManager::PrepareForGameStart);
}

void ProjectileManager::WhenDestroyed() {
    // Covers a manager that is destroyed before the event came; otherwise PrepareForGameStart has
    // already unsubscribed.
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.StopWaitEvent(this, &ProjectileManager::PrepareForGameStart);
}

Ref<Projectile> ProjectileManager::SpawnProjectile(Ref<Projectile> projectilePrefab, Vector3 position,
                                                   Quaternion rotation, Vector3 scale,
                                                   const ImpactSourceRef& impactSource, Vector3 direction,
                                                   ITargetable* target) {
    ProjectileInitiationData data;
    data.scale = scale;
    data.position = position;
    data.direction = direction;
    data.impactSource = impactSource;
    return Spawn(projectilePrefab, data, rotation, target);
}

Ref<Projectile> ProjectileManager::SpawnProjectile(Ref<Projectile> projectilePrefab, Vector3 position,
                                                   Quaternion rotation, Vector3 scale,
                                                   const ImpactSourceRef& impactSource, Vector3 direction,
                                                   Vector3 endPoint, ITargetable* target) {
    ProjectileInitiationData data;
    data.scale = scale;
    data.position = position;
    data.direction = direction;
    // The only difference from the overload above, which leaves endPosition at its default;
    // ParabolicTrajectoryProjectile flies to this point.
    data.endPosition = endPoint;
    data.impactSource = impactSource;
    return Spawn(projectilePrefab, data, rotation, target);
}

Ref<Projectile> ProjectileManager::Spawn(Ref<Projectile> projectilePrefab, ProjectileInitiationData& data,
                                         Quaternion rotation, ITargetable* target) {
    if (!projectilePrefab) {
        Log::Error("[ProjectileManager] No projectile template to spawn");
        return nullptr;
    }
    // Checked before anything is sent, so a value refused here reaches neither the pool nor the
    // other peers.
    if (!IsFinite(data.position) || !IsFinite(data.direction) || !IsFinite(data.endPosition)) {
        Log::Error("[ProjectileManager] Projectile [{0}] refused: its position or direction is not finite",
                   projectilePrefab->Name());
        return nullptr;
    }
    if (!data.impactSource) data.impactSource = BattleManager::EnvironmentImpactSource();
    data.targetNetId = target ? target->SnapableNetId() : -1;
    data.rotation = EulerAngles(rotation);
    // Drawn without asking the other peers. The range covers about 4.29 billion values, so a clash
    // is unlikely, and HandleSpawnProjectile refuses an id that is still in use.
    data.instantiationId = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    data.projectileLibraryId = projectilePrefab->libraryId;
    // Sent first, so that a destroy caused by the first local sweep follows the spawn on the wire.
    Rpc("RpcSpawnProjectile", RpcTargets::Others, data.ToNetData());
    // A null here comes after the send, so the other peers may still have spawned the projectile.
    return HandleSpawnProjectile(projectilePrefab, data);
}

Ref<Projectile> ProjectileManager::HandleSpawnProjectile(Ref<Projectile> projectilePrefab,
                                                         const ProjectileInitiationData& data) {
    const int id = data.instantiationId;
    // erase returns 1 when a destroy for this id came first. It also uses up the record, so it
    // blocks one spawn only.
    if (missedDestroyedProjectiles.erase(id)) {
        if (!ServerMode::IsDedicatedServer())
            Log::Warning("[ProjectileManager] Projectile [instantiationId: {0}] already has been destroyed in past! "
                         "Ignore spawn Projectile [{1}, lib id [{2}]!",
                         id, projectilePrefab->Name(), projectilePrefab->libraryId);
        return nullptr;
    }
    if (projectiles.contains(id)) {
        Log::Error("[ProjectileManager] instantiationId [{0}] is already used! Fuuuuuuuuuuuuuu!", id);
        return nullptr;
    }
    const Ref<ObjectsPoolManager> pools = MatchPools();
    if (!pools) {
        Log::Error("[ProjectileManager] No pool for projectile [{0}]", projectilePrefab->Name());
        return nullptr;
    }
    const Ref<Projectile> projectile = pools->InstantiateObject(projectilePrefab, data.position, Euler(data.rotation));
    if (!projectile) return nullptr;
    // Registered before Init, since Init can already destroy the projectile.
    // HandleDestroyProjectile would otherwise not find the id, note it as missed and leave the
    // projectile alive.
    projectiles[id] = projectile;
    projectile->Init(id, data);
    // The first sweep may have sent it back to its pool already.
    if (!projectile->IsEnabled() || !projectiles.contains(id)) return nullptr;
    // Raised only for a projectile that survived its Init; one that was destroyed there has raised
    // ProjectileDestroyed with no ProjectileSpawned before it.
    ProjectileSpawned(projectile);
    return projectile;
}

void ProjectileManager::DestroyProjectile(Ref<Projectile> projectile, Vector3 destroyPoint) {
    // Read first, because by the time of the send the projectile may be back in its pool.
    const int id = projectile->instanceId;
    HandleDestroyProjectile(id, destroyPoint);
    Rpc("RpcDestroyProjectile", RpcTargets::Others, id, destroyPoint);
}

void ProjectileManager::HandleDestroyProjectile(int projectileInstanceId, Vector3 destroyPoint) {
    const auto found = projectiles.find(projectileInstanceId);
    if (found == projectiles.end()) {
        missedDestroyedProjectiles.insert(projectileInstanceId);
        return;
    }
    // Copied out because the erase invalidates `found` and drops the map's reference, while
    // everything below needs the projectile.
    const Ref<Projectile> projectile = found->second;
    projectiles.erase(found);
    if (!projectile) return;
    projectile->HandleDestroyProjectile(destroyPoint);
    ProjectileDestroyed(projectile);
    if (const Ref<ObjectsPoolManager> pools = MatchPools()) pools->StoreObject(projectile);
}

void ProjectileManager::ChangeDirection(int projectileInstanceId, Vector3 direction,
                                        const ImpactSourceRef& impactSource) {
    HandleChangeDirectionProjectile(projectileInstanceId, direction, impactSource);
    // A missing source travels as an empty TaggedValue, which RpcChangeDirection turns back into
    // nullptr.
    Rpc("RpcChangeDirection", RpcTargets::Others, projectileInstanceId, direction,
        impactSource ? impactSource->ToNetData() : TaggedValue());
}

void ProjectileManager::HandleChangeDirectionProjectile(int projectileInstanceId, Vector3 direction,
                                                        const ImpactSourceRef& impactSource) {
    const auto found = projectiles.find(projectileInstanceId);
    if (found == projectiles.end() || !found->second) return;
    const Ref<Projectile> projectile = found->second;
    // Turned before the source is tested: with no source the projectile still changes direction
    // but keeps its old source.
    projectile->aimer->ChangeDirection(direction);
    if (!impactSource) return Log::Error("ImpactSource is null on set reflection in {0}", projectile->Name());
    projectile->impactSource = impactSource;
}

void ProjectileManager::PrepareForGameStart() {
    // Unsubscribes first, so that a later raise of the event does not clear the projectiles again.
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.StopWaitEvent(this, &ProjectileManager::PrepareForGameStart);
    // DestroyProjectile erases from the projectiles map, which would break a loop running over
    // that same map, so the projectiles are collected first.
    std::vector<Ref<Projectile>> live;
    for (const auto& [id, projectile] : projectiles)
        if (projectile) live.push_back(projectile);
    for (const Ref<Projectile>& projectile : live)
        DestroyProjectile(projectile, projectile->GetTransform()->Position());
}

void ProjectileManager::RpcSpawnProjectile(TaggedValue serializedInitiationData) {
    const Shared<ProjectileInitiationData> data = ProjectileInitiationData::FromNetData(serializedInitiationData);
    if (!data) return;
    const Ref<GameData> gameData = GameData::Current();
    if (!gameData || !gameData->projectileLibrary)
        return Log::Error("Projectile prefab [libraryId: {0}] isn't founded!", data->projectileLibraryId);
    // The message names the template only by its library id, so each peer looks it up in its own
    // library. FindProjectilePrefab logs an unknown id itself.
    if (const Ref<Projectile> prefab = gameData->projectileLibrary->FindProjectilePrefab(data->projectileLibraryId))
        HandleSpawnProjectile(prefab, *data);
}

void ProjectileManager::RpcDestroyProjectile(int projectileInstanceId, Vector3 destroyPoint) {
    // A refused message leaves the projectile as it is, with no record in
    // missedDestroyedProjectiles.
    if (!IsFinite(destroyPoint))
        return Log::Error("[ProjectileManager] Destroy of projectile [instantiationId: {0}] ignored: its point is not "
                          "finite",
                          projectileInstanceId);
    HandleDestroyProjectile(projectileInstanceId, destroyPoint);
}

void ProjectileManager::RpcChangeDirection(int projectileInstanceId, Vector3 direction,
                                           TaggedValue serializedImpactSource) {
    if (!IsFinite(direction))
        return Log::Error("[ProjectileManager] Turn of projectile [instantiationId: {0}] ignored: its direction is "
                          "not finite",
                          projectileInstanceId);
    HandleChangeDirectionProjectile(
        projectileInstanceId, direction,
        serializedImpactSource.IsNull() ? nullptr : ImpactSource::FromNetData(serializedImpactSource));
}

} // namespace Torvane
