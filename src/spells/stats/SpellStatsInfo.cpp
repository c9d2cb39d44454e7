/*
 * Builds the rows of numbers shown for a spell at a given level. Both public ways in,
 * GetStatsDescription for a spell that carries this component and the static DescribeSpell for any
 * spell, end in DescribeStats. That function turns each part into rows through EntriesOf, then
 * adds the effects of the effect spawn, multiplied by how often they are applied. The list of
 * parts comes from spellComponents or, for a spell without this component, from BasicComponents,
 * and its order is the order of the rows.
 */
#include "spells/stats/SpellStatsInfo.h"

#include "projectiles/projectiles/Projectile.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "projectiles/summons/SummonedObject.h"
#include "spells/aiming/AreaTargetAimers.h"
#include "spells/aiming/EnvironmentAimers.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/modules/EffectModules.h"
#include "spells/modules/SpawnModules.h"
#include "ui/hud/stats/StatsInfo.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(SpellStatsInfo);

void SpellStatsInfo::Describe(Fields& f) { f("spellComponents", spellComponents); }

void SpellStatsInfo::WhenStarted() {
    GetSpell();
    effectSpawn = FindComponent<EffectSpawn>();
}

// Looks the spell up on first need, so it also works before WhenStarted has run. A failed search
// isn't remembered and is tried again on the next call.
Ref<Spell> SpellStatsInfo::GetSpell() {
    if (!spell) spell = FindComponent<Spell>();
    return spell;
}

namespace {

// Hides values that amount to nothing at base plus one level step. A base of 0 with 0.05 per level
// is left out, while a base of 0 with 0.5 per level is shown.
bool Shown(const LevelingFloat& value) { return value.baseValue.value + value.valuePerLevel.value > 0.1f; }

bool IsMedkit(ImpactDataId id) {
    return id == ImpactDataId::MedkitHealLight || id == ImpactDataId::MedkitHealNormal ||
           id == ImpactDataId::MedkitHealHuge;
}

// Keeps nulls out of the list, so a spell lacking a part simply has no row for it.
template <class T> void AddIfThere(const SceneObject& host, std::vector<Ref<Component>>& parts) {
    if (const Ref<T> part = host.FindComponent<T>()) parts.push_back(part);
}

// The parts whose numbers a spell shows when its template chooses none; the execution's time is not among them.
std::vector<Ref<Component>> BasicComponents(const SceneObject& host) {
    std::vector<Ref<Component>> parts;
    AddIfThere<Reload>(host, parts);
    AddIfThere<Preparation>(host, parts);
    AddIfThere<SphereAoeTargetAimer>(host, parts);
    AddIfThere<SpawnableObjectSpawn>(host, parts);
    AddIfThere<RaycastEnvironmentAimer>(host, parts);
    AddIfThere<ProjectileSpawn>(host, parts);
    AddIfThere<MultipleSummonSpawn>(host, parts);
    AddIfThere<LinePointsEnvironmentAimer>(host, parts);
    return parts;
}

// The template a projectile spawn fires; a spawn that fires a list in turn shows the first of it.
Ref<Projectile> ShownProjectile(const Ref<Component>& part) {
    const Ref<ProjectileSpawn> spawn = part.As<ProjectileSpawn>();
    if (!spawn) return nullptr;
    // A single template takes precedence; the list is looked at only when that is unset. An empty
    // list gives null, and EntriesOf then adds no projectile rows.
    if (spawn->projectilePrefab) return spawn->projectilePrefab;
    const Ref<ProjectilesArraySpawn> array = part.As<ProjectilesArraySpawn>();
    return array && !array->projectilePrefabList.empty() ? array->projectilePrefabList.front() : nullptr;
}

void AddAll(std::vector<StatDescription>& entries, std::vector<StatDescription> more) {
    for (StatDescription& entry : more) entries.push_back(std::move(entry));
}

// A part can be of several kinds; each adds its rows.
std::vector<StatDescription> EntriesOf(const Ref<Component>& part, const Ref<Spell>& spell) {
    std::vector<StatDescription> entries;
    if (const Ref<Reload> reload = part.As<Reload>(); reload && Shown(reload->cooldown))
        entries.push_back({"Cooldown", reload->cooldown.baseValue, reload->cooldown.valuePerLevel});
    // Unlike the cooldown and the cast time, this row has no threshold. It appears only when a
    // template lists the execution in spellComponents, since BasicComponents leaves it out.
    if (const Ref<Execution> execution = part.As<Execution>())
        entries.push_back(
            {"Execution time", execution->executionDuration.baseValue, execution->executionDuration.valuePerLevel});
    if (const Ref<Preparation> preparation = part.As<Preparation>();
        preparation && Shown(preparation->preparationDuration))
        entries.push_back({spell && IsMedkit(spell->impactDataId) ? "Duration" : "Cast time",
                           preparation->preparationDuration.baseValue, preparation->preparationDuration.valuePerLevel});
    if (const Ref<SphereAoeTargetAimer> aimer = part.As<SphereAoeTargetAimer>())
        entries.push_back({"Radius", aimer->aoeRadius.baseValue, aimer->aoeRadius.valuePerLevel});
    if (const Ref<SpawnableObjectSpawn> spawn = part.As<SpawnableObjectSpawn>(); spawn && spawn->spawnableObjectPrefab)
        AddAll(entries, spawn->spawnableObjectPrefab->GetStatsDescriptions());
    if (const Ref<RaycastEnvironmentAimer> aimer = part.As<RaycastEnvironmentAimer>())
        entries.push_back({"Range", aimer->range.baseValue, aimer->range.valuePerLevel});
    // Adds the projectile's own range first, then the rows of the effects it applies on impact.
    // Empty entries in the effect list are skipped.
    if (const Ref<Projectile> shot = ShownProjectile(part)) {
        const Projectile& projectile = *shot;
        entries.push_back({"Range", projectile.range, projectile.levelRange});
        for (const Ref<EffectBase>& effect : projectile.effectsOnImpact)
            if (effect) AddAll(entries, effect->GetStatsDescriptions());
    }
    if (const Ref<CriticalProjectileSpawn> spawn = part.As<CriticalProjectileSpawn>())
        entries.push_back({"Crit chance", spawn->critChance.baseValue, spawn->critChance.valuePerLevel});
    if (const Ref<MultipleSummonSpawn> spawn = part.As<MultipleSummonSpawn>(); spawn && spawn->summonPrefab)
        AddAll(entries, spawn->summonPrefab->GetStatsDescriptions());
    if (const Ref<LinePointsEnvironmentAimer> aimer = part.As<LinePointsEnvironmentAimer>()) {
        // The base range is spacing times point count: 2 apart with 5 points gives 10. The step
        // per level multiplies the two per-level values, with the spacing's raised to at least 1,
        // so that a growing point count still shows when the spacing stays fixed: 0 and 2 give 1 *
        // 2 = 2.
        const float perLevel = std::max(1.f, aimer->distanceBetweenPoints.valuePerLevel.value) *
                               float(aimer->pointsCount.valuePerLevel.value);
        entries.push_back(
            {"Range", aimer->distanceBetweenPoints.baseValue * float(aimer->pointsCount.baseValue.value), perLevel});
    }
    if (const Ref<SpawnableObjectEnvironmentAimer> aimer = part.As<SpawnableObjectEnvironmentAimer>())
        AddAll(entries, aimer->GetStatsDescriptions());
    return entries;
}

// Starts a new StatsInfo on each call. Null parts are skipped, and without an effect spawn the
// result holds the rows of the parts alone.
Shared<StatsInfo> DescribeStats(const Ref<Spell>& spell, const std::vector<Ref<Component>>& parts,
                                const Ref<EffectSpawn>& effectSpawn, int spellLevel) {
    const Shared<StatsInfo> statsInfo = MakeShared<StatsInfo>();
    statsInfo->Init(spell, spellLevel);
    for (const Ref<Component>& part : parts)
        if (part)
            for (const StatDescription& entry : EntriesOf(part, spell)) statsInfo->AddInfo(entry);
    if (!effectSpawn) return statsInfo;
    float times = 1;
    // Effects that run on update are applied once per tick of the preparation. The count is the
    // whole intervals that fit, plus one: 2 seconds at 0.5 gives 4 + 1 = 5. Only base values are
    // used, so the count doesn't change with the level.
    if (effectSpawn->executeUpdate) {
        // A stage without an interval ticks once.
        const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr;
        const float interval = preparation ? preparation->channelingInterval.baseValue.value : 0;
        // A missing preparation leaves the interval at 0, so the branch that dereferences it is
        // never taken with a null.
        times = interval > 0 ? std::floor(preparation->preparationDuration.baseValue.value / interval) + 1 : 1;
    }
    statsInfo->AddEffects(effectSpawn->effectPrefabs, times);
    return statsInfo;
}

} // namespace

// Replaces whatever spellComponents held, including a choice made in the template.
void SpellStatsInfo::ConnectToBasicComponents() { spellComponents = BasicComponents(*Host()); }

// The effect spawn is searched for here as well as in WhenStarted, because a template that was
// never started can be asked for its numbers. The member statsInfo keeps the latest result; an
// earlier one stays as it was for whoever holds it.
Shared<StatsInfo> SpellStatsInfo::GetStatsDescription(int spellLevel) {
    if (!effectSpawn) effectSpawn = FindComponent<EffectSpawn>();
    statsInfo = DescribeStats(GetSpell(), spellComponents, effectSpawn, spellLevel);
    return statsInfo;
}

// Null for a null spell. The spell's own component is preferred because it carries the template's
// chosen parts; otherwise the parts and the effect spawn are read straight from the host, and
// nothing is stored.
Shared<StatsInfo> SpellStatsInfo::DescribeSpell(const Ref<Spell>& spell, int spellLevel) {
    if (!spell) return nullptr;
    if (const Ref<SpellStatsInfo> own = spell->GetSpellStatsInfo()) return own->GetStatsDescription(spellLevel);
    return DescribeStats(spell, BasicComponents(*spell->Host()), spell->FindComponent<EffectSpawn>(), spellLevel);
}

} // namespace Torvane
