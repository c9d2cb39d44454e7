#pragma once

#include "combat/impacts/Impact.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <map>
#include <set>

namespace Torvane {

class ITargetable;
class Projectile;
class ProjectileInitiationData;

// Creates, destroys and turns the projectiles of a match on every peer. Each operation is done here at once and sent
// to the others; a projectile is named on all of them by a random id that its firing peer draws.
class ProjectileManager : public NetworkBehaviour {
public:
    // Insertion-ordered through the ids' own order; iteration only happens at the start of a match.
    std::map<int, Ref<Projectile>> projectiles;
    std::set<int> missedDestroyedProjectiles;
    Event<Ref<Projectile>> ProjectileSpawned;
    // Before the projectile returns to its pool.
    Event<Ref<Projectile>> ProjectileDestroyed;

    void DescribeRpcs(RpcTable& rpc) override;

    // Null when the local spawn was refused.
    Ref<Projectile> SpawnProjectile(Ref<Projectile> projectilePrefab, Vector3 position, Quaternion rotation,
                                    Vector3 scale, const ImpactSourceRef& impactSource, Vector3 direction,
                                    ITargetable* target);
    // A thrown projectile, which flies to the end point.
    Ref<Projectile> SpawnProjectile(Ref<Projectile> projectilePrefab, Vector3 position, Quaternion rotation,
                                    Vector3 scale, const ImpactSourceRef& impactSource, Vector3 direction,
                                    Vector3 endPoint, ITargetable* target);
    // Tests no permission: the projectile calls it only where it executes.
    void DestroyProjectile(Ref<Projectile> projectile, Vector3 destroyPoint);
    // The projectile turns and becomes the new source's owner's.
    void ChangeDirection(int projectileInstanceId, Vector3 direction, const ImpactSourceRef& impactSource);

    Ref<Projectile> HandleSpawnProjectile(Ref<Projectile> projectilePrefab, const ProjectileInitiationData& data);
    void HandleDestroyProjectile(int projectileInstanceId, Vector3 destroyPoint);
    void HandleChangeDirectionProjectile(int projectileInstanceId, Vector3 direction,
                                         const ImpactSourceRef& impactSource);

    void PrepareForGameStart();

    void RpcSpawnProjectile(TaggedValue serializedInitiationData);
    void RpcDestroyProjectile(int projectileInstanceId, Vector3 destroyPoint);
    void RpcChangeDirection(int projectileInstanceId, Vector3 direction, TaggedValue serializedImpactSource);

    void OnNetworkObjectInitialize() override;

private:
    void WhenDestroyed() override;
    Ref<Projectile> Spawn(Ref<Projectile> projectilePrefab, ProjectileInitiationData& data, Quaternion rotation,
                          ITargetable* target);
};

} // namespace Torvane
