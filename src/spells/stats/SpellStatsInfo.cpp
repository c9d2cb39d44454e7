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

namespace {

bool Shown(const LevelingFloat& value) { return value.baseValue.value + value.valuePerLevel.value > 0.1f; }

bool IsMedkit(ImpactDataId id) {
    return id == ImpactDataId::MedkitHealLight || id == ImpactDataId::MedkitHealNormal ||
           id == ImpactDataId::MedkitHealHuge;
}

// The reload, the preparation and every part that has numbers to show, in the object's order.
std::vector<Ref<Component>> BasicComponents(const SceneObject& host) {
    std::vector<Ref<Component>> parts;
    if (const Ref<Reload> reload = host.FindComponent<Reload>()) parts.push_back(reload);
    if (const Ref<Preparation> preparation = host.FindComponent<Preparation>()) parts.push_back(preparation);
    for (const Ref<Component>& part : host.FindComponents<Component>())
        if (dynamic_cast<const ISpellStatsProvider*>(part.Get())) parts.push_back(part);
    return parts;
}

// A part can be of several kinds; each adds its rows.
std::vector<StatDescription> EntriesOf(const Ref<Component>& part, const Ref<Spell>& spell) {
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

Shared<StatsInfo> DescribeStats(const Ref<Spell>& spell, const std::vector<Ref<Component>>& parts,
                                const Ref<EffectSpawn>& effectSpawn, int spellLevel) {
    const Shared<StatsInfo> statsInfo = MakeShared<StatsInfo>();
    statsInfo->Init(spell, spellLevel);
    for (const Ref<Component>& part : parts)
        if (part)
            for (const StatDescription& entry : EntriesOf(part, spell)) statsInfo->AddInfo(entry);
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

} // namespace

void SpellStatsInfo::ConnectToBasicComponents() { spellComponents = BasicComponents(*Host()); }

Shared<StatsInfo> SpellStatsInfo::GetStatsDescription(int spellLevel) {
    if (!effectSpawn) effectSpawn = FindComponent<EffectSpawn>();
    statsInfo = DescribeStats(GetSpell(), spellComponents, effectSpawn, spellLevel);
    return statsInfo;
}

Shared<StatsInfo> SpellStatsInfo::DescribeSpell(const Ref<Spell>& spell, int spellLevel) {
    if (!spell) return nullptr;
    if (const Ref<SpellStatsInfo> own = spell->GetSpellStatsInfo()) return own->GetStatsDescription(spellLevel);
    return DescribeStats(spell, BasicComponents(*spell->Host()), spell->FindComponent<EffectSpawn>(), spellLevel);
}

} // namespace Torvane
