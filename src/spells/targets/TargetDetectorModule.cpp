/*
 * Turns the carrier's place, its tuning and its impact data into overlap searches for effect
 * receivers in a sphere, a box or a capsule. At creation the base picks the sibling that supplies
 * owner and level, and each search then builds a fresh query, so a changed flag counts from the
 * next call. Sphere and capsule read their sizes at the current level, while the box keeps the
 * half sizes that it worked out at creation.
 */
#include "spells/targets/TargetDetectorModule.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/impacts/IImpactDataProvider.h"
#include "combat/targets/TargetFinder.h"
#include "engine/core/Log.h"
#include "match/MatchHubs.h"
#include "shell/data/LayersManager.h"

namespace Torvane {

REGISTER(SphereTargetDetector);
REGISTER(BoxTargetDetector);
REGISTER(CapsuleTargetDetector);

void TargetDetectorModule::Describe(Fields& f) {
    f("offset", offset);
    f("includeOwner", includeOwner);
    f("checkDirectVision", checkDirectVision);
    f("checkTroughOtherPlayer", checkTroughOtherPlayer);
    f("includeAllies", includeAllies);
    f("ignorePlayersAsObstacles", ignorePlayersAsObstacles);
    f("aoeRadius", aoeRadius);
}

void TargetDetectorModule::WhenCreated() {
    // The first sibling that implements the interface wins, so a second provider on the same
    // object is ignored.
    for (const Ref<Component>& sibling : FindComponents<Component>())
        if (dynamic_cast<const IImpactDataProvider*>(sibling.Get())) {
            impactDataProvider = sibling;
            break;
        }
}

const IImpactDataProvider* TargetDetectorModule::ImpactDataProvider() const {
    return impactDataProvider ? dynamic_cast<const IImpactDataProvider*>(impactDataProvider.Get()) : nullptr;
}

Vector3 TargetDetectorModule::OriginPosition() const {
    const Ref<Transform> transform = GetTransform();
    // The offset is multiplied by the local scale before it is turned: 2 along z at a scale of 3
    // lies 6 along the object's own z.
    return transform->Position() + transform->TransformDirection(offset * transform->LocalScale());
}

int TargetDetectorModule::Level() const {
    const IImpactDataProvider* provider = ImpactDataProvider();
    return provider ? provider->Level() : 0;
}

TargetFinderQuery TargetDetectorModule::Query() const {
    const IImpactDataProvider* provider = ImpactDataProvider();
    TargetFinderQuery query(provider ? provider->GetImpactOwner() : nullptr);
    query.includeOwner = includeOwner;
    query.checkTargetDirectVision = checkDirectVision;
    query.includeAllies = includeAllies;
    query.ignorePlayersAsObstacles = ignorePlayersAsObstacles;
    // The wider mask lets other players block the view as well. Without a layers manager the query
    // keeps the mask that it was built with.
    if (const Ref<LayersManager> layers = MatchLayers())
        query.directVisionLayerMask =
            checkTroughOtherPlayer ? layers->environmentAndTerrain : layers->enemyAndPlayerAndEnvironment;
    return query;
}

Ref<EffectReceiver> TargetDetectorModule::GetTarget() {
    const std::vector<Ref<EffectReceiver>> targets = GetTargets();
    return targets.empty() ? nullptr : targets.front();
}

std::vector<Ref<EffectReceiver>> SphereTargetDetector::GetTargets() {
    return TargetFinder::OverlapSphere(Query(), OriginPosition(), aoeRadius.GetLeveledValue(Level()));
}

void BoxTargetDetector::Describe(Fields& f) {
    TargetDetectorModule::Describe(f);
    f("length", length);
    f("width", width);
    f("height", height);
    f("debugColor", debugColor);
}

void BoxTargetDetector::WhenCreated() {
    TargetDetectorModule::WhenCreated();
    // The search takes half sizes: a width of 4, a height of 2 and a length of 10 give (2, 1, 5).
    // The order matters, as length runs along z.
    leveledHalfBoxSize = Vector3(width.GetLeveledValue(0), height.GetLeveledValue(0), length.GetLeveledValue(0)) / 2.f;
}

std::vector<Ref<EffectReceiver>> BoxTargetDetector::GetTargets() {
    std::vector<Ref<EffectReceiver>> targets =
        TargetFinder::OverlapBox(Query(), OriginPosition(), leveledHalfBoxSize, GetTransform()->Rotation());
    for (const Ref<EffectReceiver>& target : targets) Log::Info("[BoxTargetDetector] GET TARGET: {0}", target->Name());
    return targets;
}

void CapsuleTargetDetector::Describe(Fields& f) {
    TargetDetectorModule::Describe(f);
    f("height", height);
    f("direction", direction);
}

std::vector<Ref<EffectReceiver>> CapsuleTargetDetector::GetTargets() {
    const int level = Level();
    // The capsule starts at the position itself and the direction is not turned with the object:
    // from (0, 5, 0), a height of 3 with the default direction ends at (0, 2, 0).
    const Vector3 from = GetTransform()->Position();
    return TargetFinder::OverlapCapsule(Query(), from, from + direction * height.GetLeveledValue(level),
                                        aoeRadius.GetLeveledValue(level));
}

} // namespace Torvane
