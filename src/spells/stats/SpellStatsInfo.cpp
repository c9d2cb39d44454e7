#include "spells/stats/SpellStatsInfo.h"

#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/modules/EffectModules.h"
#include "ui/hud/stats/StatsInfo.h"

#include <cmath>

namespace Torvane {

REGISTER(SpellStatsInfo);

void SpellStatsInfo::Describe(Fields& f) { f("spellComponents", spellComponents); }

void SpellStatsInfo::WhenStarted() {
    GetSpell();
    effectSpawn = FindComponent<EffectSpawn>();
}

Ref<Spell> SpellStatsInfo::GetSpell() {
    if (!spell) spell = FindComponent<Spell>();
    return spell;
}

void SpellStatsInfo::ConnectToBasicComponents() {
    spellComponents.clear();
    if (const Ref<Reload> reload = FindComponent<Reload>()) spellComponents.push_back(reload);
    if (const Ref<Preparation> preparation = FindComponent<Preparation>()) spellComponents.push_back(preparation);
    for (const Ref<Component>& part : Host()->FindComponents<Component>())
        if (dynamic_cast<const ISpellStatsProvider*>(part.Get())) spellComponents.push_back(part);
}

namespace {

bool Shown(const LevelingFloat& value) { return value.baseValue.value + value.valuePerLevel.value > 0.1f; }

bool IsMedkit(ImpactDataId id) {
    return id == ImpactDataId::MedkitHealLight || id == ImpactDataId::MedkitHealNormal ||
           id == ImpactDataId::MedkitHealHuge;
}

} // namespace

// A part can be of several kinds; each adds its rows.
std::vector<StatDescription> SpellStatsInfo::EntriesOf(const Ref<Component>& part) const {
    std::vector<StatDescription> entries;
    if (const Ref<Reload> reload = part.As<Reload>(); reload && Shown(reload->cooldown))
        entries.push_back({"Cooldown", reload->cooldown.baseValue, reload->cooldown.valuePerLevel});
    if (const Ref<Execution> execution = part.As<Execution>())
        entries.push_back(
            {"Execution time", execution->executionDuration.baseValue, execution->executionDuration.valuePerLevel});
    if (const Ref<Preparation> preparation = part.As<Preparation>();
        preparation && Shown(preparation->preparationDuration))
        entries.push_back({spell && IsMedkit(spell->impactDataId) ? "Duration" : "Cast time",
                           preparation->preparationDuration.baseValue, preparation->preparationDuration.valuePerLevel});
    if (const auto* provider = dynamic_cast<const ISpellStatsProvider*>(part.Get()))
        for (StatDescription& entry : provider->GetSpellStats()) entries.push_back(std::move(entry));
    return entries;
}

Shared<StatsInfo> SpellStatsInfo::GetStatsDescription(int spellLevel) {
    statsInfo = MakeShared<StatsInfo>();
    statsInfo->Init(GetSpell(), spellLevel);
    for (const Ref<Component>& part : spellComponents)
        if (part)
            for (const StatDescription& entry : EntriesOf(part)) statsInfo->AddInfo(entry);
    if (!effectSpawn) effectSpawn = FindComponent<EffectSpawn>();
    if (!effectSpawn) return statsInfo;
    float times = 1;
    if (effectSpawn->executeUpdate) {
        // A stage without an interval ticks once.
        const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr;
        const float interval = preparation ? preparation->channelingInterval.baseValue.value : 0;
        times = interval > 0 ? std::floor(preparation->preparationDuration.baseValue.value / interval) + 1 : 1;
    }
    statsInfo->AddEffects(effectSpawn->effectPrefabs, times);
    return statsInfo;
}

} // namespace Torvane
