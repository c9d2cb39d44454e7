#pragma once

#include "combat/effects/EffectBase.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Torvane {

class EffectSpawn;
class Spell;
class StatsInfo;

// Gathers the numbers that the info windows show for a spell at a level: those of its parts and of the effects that
// it applies.
class SpellStatsInfo : public Component {
public:
    std::vector<Ref<Component>> spellComponents;
    Shared<StatsInfo> statsInfo;
    Ref<Spell> spell;
    Ref<EffectSpawn> effectSpawn;

    void Describe(Fields& f) override;

    Shared<StatsInfo> GetStatsDescription(int spellLevel);
    // The same of any spell, a template that was never spawned too, which has no part of this kind yet.
    static Shared<StatsInfo> DescribeSpell(const Ref<Spell>& spell, int spellLevel);
    // The reload, the preparation, and the aimers and spawns whose numbers a spell shows, in that order.
    void ConnectToBasicComponents();
    Ref<Spell> GetSpell();

protected:
    void WhenStarted() override;
};

} // namespace Torvane
