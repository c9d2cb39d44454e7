/*
 * Turns a volume and a query into a list of actors. Each Overlap function builds its shape and
 * passes it to Filter, which asks the physics for colliders, maps them to their receivers and
 * drops those the query excludes. Sphere and capsule also supply a point to look from, so that
 * InSight can test for obstacles; the box supplies none.
 */
#include "combat/targets/TargetFinder.h"

#include "combat/effects/EffectReceiver.h"
#include "engine/physics/colliders/Collider.h"
#include "match/MatchHubs.h"
#include "match/squads/SquadMember.h"
#include "shell/data/LayersManager.h"

#include <algorithm>
#include <optional>

namespace Torvane {
namespace {

// Casts one line and judges by what it hits: nothing, or the candidate itself, leaves the
// candidate visible, while a collider without a receiver, such as a wall, hides it. Another actor
// in between hides it unless `ignorePlayersAsObstacles` is set.
bool InSight(const TargetFinderQuery& query, Vector3 origin, EffectReceiver& candidate) {
    const std::optional<PhysicsHit> hit = Physics::CastLine(
        origin, candidate.GetTargetPosition(), {query.directVisionLayerMask, query.queryTriggerInteraction});
    if (!hit) return true;
    const Ref<EffectReceiver> blocker = EffectReceiver::Of(hit->collider);
    if (!blocker) return false;
    return blocker->NetId() == candidate.NetId() || query.ignorePlayersAsObstacles;
}

std::vector<Ref<EffectReceiver>> Filter(const TargetFinderQuery& query, const Convex& volume,
                                        std::optional<Vector3> sightOrigin, bool checkTargetable) {
    std::vector<Ref<Collider>> colliders;
    Physics::Overlap(volume, colliders, {query.targetLayerMask, query.queryTriggerInteraction});
    const int causer = query.impactOwner ? query.impactOwner->NetId() : -1;
    std::vector<Ref<EffectReceiver>> found;
    for (const Ref<Collider>& collider : colliders) {
        const Ref<EffectReceiver> receiver = EffectReceiver::Of(collider);
        if (!receiver) continue;
        if (checkTargetable && !receiver->CanBeTargeted()) continue;
        if (!query.includeAllies && SquadUtility::IsAlly(*receiver, causer)) continue;
        if (!query.includeOwner && receiver->NetId() == causer) continue;
        // Two colliders may lead to the same actor. Testing this before the sight line also spares
        // a second ray cast for an actor already listed.
        if (std::ranges::find(found, receiver) != found.end()) continue;
        if (sightOrigin && query.checkTargetDirectVision && !InSight(query, *sightOrigin, *receiver)) continue;
        found.push_back(receiver);
    }
    return found;
}

} // namespace

TargetFinderQuery::TargetFinderQuery() : TargetFinderQuery(nullptr) {}

TargetFinderQuery::TargetFinderQuery(Shared<ImpactOwner> owner)
    : impactOwner(std::move(owner)), targetLayerMask(QueryFilter::DefaultLayers),
      directVisionLayerMask(QueryFilter::DefaultLayers) {
    // The default masks set above stay in force without a LayersManager. The sight mask adds the
    // environment, so that walls block a line without being collected as targets.
    const Ref<LayersManager> layers = MatchLayers();
    if (layers) {
        targetLayerMask = layers->enemyAndPlayer;
        directVisionLayerMask = layers->enemyAndPlayerAndEnvironment;
    }
}

namespace TargetFinder {

std::vector<Ref<EffectReceiver>> OverlapSphere(const TargetFinderQuery& query, Vector3 position, float radius) {
    return Filter(query, Convex::Sphere(position, radius), position, true);
}

std::vector<Ref<EffectReceiver>> OverlapCapsule(const TargetFinderQuery& query, Vector3 position1, Vector3 position2,
                                                float radius) {
    // Sight is measured from the first end: swapping the two positions keeps the volume but can
    // change who is found.
    return Filter(query, Convex::Capsule(position1, position2, radius), position1, true);
}

std::vector<Ref<EffectReceiver>> OverlapBox(const TargetFinderQuery& query, Vector3 center, Vector3 halfExtents,
                                            Quaternion orientation) {
    return Filter(query, Convex::Box(center, halfExtents, orientation), std::nullopt, false);
}

} // namespace TargetFinder

} // namespace Torvane
