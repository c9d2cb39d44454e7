#pragma once

#include "foundation/tuning/Leveling.h"
#include "spells/aiming/SpellAimer.h"

namespace Torvane {

// Everyone in a sphere around the cast point whom the caster may affect, allies included.
class SphereAoeTargetAimer : public SpellTargetAimer {
public:
    RemoteSettableBool includeOwner{"include_owner", false};
    RemoteSettableBool checkDirectVision{"check_direct_vision", true};
    RemoteSettableBool radiusDependsFromCharge{"radius_from_charge", false};
    RemoteSettableBool ignorePlayersAsObstacles{"ignore_player_as_obstacles", true};
    LevelingFloat aoeRadius;

    void Describe(Fields& f) override;
    // At the spell's level, and times the preparation's charge where tuned so.
    float Radius() const;
    Ref<EffectReceiver> GetTarget() override;
    std::vector<Ref<EffectReceiver>> GetTargets() override;
};

// The foes in sight within a strip of boxes that widens ahead of the spell object, nearest first.
class ConeAoeTargetAimer : public SpellTargetAimer {
public:
    LevelingFloat range, width, startingWidth;
    RemoteSettableInt boxsCount{"boxs_count", 5};

    void Describe(Fields& f) override;
    Ref<EffectReceiver> GetTarget() override;
    std::vector<Ref<EffectReceiver>> GetTargets() override;
};

} // namespace Torvane
