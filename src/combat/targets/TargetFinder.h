#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Vector.h"
#include "engine/physics/Physics.h"

#include <vector>

namespace Torvane {

class EffectReceiver;

// What a target search looks for, and on whose behalf. Callers change the fields after construction.
struct TargetFinderQuery {
    Shared<ImpactOwner> impactOwner;
    LayerMask targetLayerMask;
    bool includeOwner = false;
    bool checkTargetDirectVision = true;
    bool includeAllies = true;
    bool ignorePlayersAsObstacles = false;
    TriggerMode queryTriggerInteraction = TriggerMode::Ignore;
    LayerMask directVisionLayerMask;

    // With the battle's layer masks, or everything without a battle.
    TargetFinderQuery();
    explicit TargetFinderQuery(Shared<ImpactOwner> owner);
};

// The targetable actors inside a volume that the query's causer may affect, each once and without order.
namespace TargetFinder {

std::vector<Ref<EffectReceiver>> OverlapSphere(const TargetFinderQuery& query, Vector3 position, float radius);
std::vector<Ref<EffectReceiver>> OverlapCapsule(const TargetFinderQuery& query, Vector3 position1, Vector3 position2,
                                                float radius);
// Neither the targetable test nor the sight test: it finds the downed, the dead and those behind walls.
std::vector<Ref<EffectReceiver>> OverlapBox(const TargetFinderQuery& query, Vector3 center, Vector3 halfExtents,
                                            Quaternion orientation);

} // namespace TargetFinder

} // namespace Torvane
