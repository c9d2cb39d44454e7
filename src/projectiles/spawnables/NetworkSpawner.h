#pragma once

#include "combat/impacts/Impact.h"
#include "net/replication/objects/NetworkBehaviour.h"

namespace Torvane {

class ITargetable;
class SpawnableObject;
class SummonedObject;

// The one place where the objects that spells create are made: here at once, owned by this peer, and on the
// others by the template's name.
class NetworkSpawner : public NetworkBehaviour {
public:
    // Null when the session cannot spawn, or for a position that is not finite.
    Ref<SpawnableObject> SpawnObject(Ref<SpawnableObject> spawnableObjectPrefab, const ImpactSourceRef& impactSource,
                                     Vector3 position, Vector3 rotation, Vector3 scale);
    Ref<SummonedObject> SpawnSummon(Ref<SummonedObject> summonPrefab, const ImpactSourceRef& impactSource,
                                    Vector3 position, Vector3 rotation, Vector3 scale, ITargetable* target);
};

} // namespace Torvane
