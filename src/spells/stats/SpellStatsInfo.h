#pragma once

#include "combat/effects/EffectBase.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Torvane {

class EffectSpawn;
class Spell;
class StatsInfo;

// A part of a spell that has numbers of its own to show: a range, a radius, the statistics of what it spawns.
class ISpellStatsProvider {
public:
    virtual ~ISpellStatsProvider() = default;
    virtual std::vector<StatDescription> GetSpellStats() const = 0;
};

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
    // The reload, the preparation and every part that has numbers to show, in the object's order.
    void ConnectToBasicComponents();
    Ref<Spell> GetSpell();

protected:
    void WhenStarted() override;
};

} // namespace Torvane
