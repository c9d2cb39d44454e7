#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/Leveling.h"

#include <vector>

namespace Torvane {

class EffectReceiver;
class IImpactDataProvider;
struct TargetFinderQuery;

// Finds the actors in an area around the object that carries it, on behalf of the impact-data provider beside it.
class TargetDetectorModule : public Component {
public:
    // In the object's own axes.
    Vector3 offset{0};
    RemoteSettableBool includeOwner{"include_owner", false};
    RemoteSettableBool checkDirectVision{"check_direct_vision", true};
    RemoteSettableBool checkTroughOtherPlayer{"check_through_other_player", false};
    RemoteSettableBool includeAllies{"include_allies", true};
    RemoteSettableBool ignorePlayersAsObstacles{"ignore_player_as_obstacles", true};
    LevelingFloat aoeRadius;

    void Describe(Fields& f) override;
    Vector3 OriginPosition() const;
    // The first of the targets, or null.
    virtual Ref<EffectReceiver> GetTarget();
    // Each once.
    virtual std::vector<Ref<EffectReceiver>> GetTargets() = 0;

protected:
    void WhenCreated() override;
    TargetFinderQuery Query() const;
    int Level() const;

    const IImpactDataProvider* ImpactDataProvider() const;

    // The sibling that provides the causer and the level.
    Ref<Component> impactDataProvider;
};

class SphereTargetDetector : public TargetDetectorModule {
public:
    std::vector<Ref<EffectReceiver>> GetTargets() override;
};

// Its box does not grow with the level.
class BoxTargetDetector : public TargetDetectorModule {
public:
    LevelingFloat length, width, height;
    Color debugColor{1, 0, 1, 1};
    Vector3 leveledHalfBoxSize{0}, scaledLeveledHalfBoxSize{0};

    void Describe(Fields& f) override;
    std::vector<Ref<EffectReceiver>> GetTargets() override;

protected:
    void WhenCreated() override;
};

// From the object's position along a direction, straight down by default.
class CapsuleTargetDetector : public TargetDetectorModule {
public:
    LevelingFloat height;
    Vector3 direction{0, -1, 0};

    void Describe(Fields& f) override;
    std::vector<Ref<EffectReceiver>> GetTargets() override;
};

} // namespace Torvane
