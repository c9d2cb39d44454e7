/*
 * Turns effects and single statistics into text lines with one value per level, then joins them
 * with the viewed level coloured. Init comes first, because AddEffects reads the spell for its
 * bans and its highest level. AddEffects and AddInfo then store plain lines in upgradeInfos, and
 * ParseStats colours copies of them. Since the stored lines stay plain, the same object can be
 * read again at another level without being refilled.
 */
#include "ui/hud/stats/StatsInfo.h"

#include "combat/effects/EffectBase.h"
#include "combat/effects/MoveEffects.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "spells/casting/Spell.h"

#include <cmath>

namespace Torvane {

namespace {

constexpr int DefaultMaxLevel = 3;

// Whole numbers unless either end of the first level's step has a fraction worth showing.
bool IsWhole(float value) { return value - std::trunc(value) < 0.01f; }

} // namespace

void StatsInfo::Init(Ref<Spell> describedSpell, int level) {
    spell = describedSpell;
    spellLevel = level;
}

void StatsInfo::Init(const std::vector<Ref<EffectBase>>& effects, int level) {
    spellLevel = level;
    AddEffects(effects, 1);
}

int StatsInfo::MaxLevel() const {
    const Shared<ImpactData> data = spell ? spell->GetImpactData() : nullptr;
    return data ? int(data->maxLevel) : DefaultMaxLevel;
}

// The lightning wave's slow is part of its strike, and not listed apart.
void StatsInfo::AddEffects(const std::vector<Ref<EffectBase>>& effects, float multiplyCoefficient) {
    if (spell && spell->impactDataId == ImpactDataId::LightningWave) AddBanInfo<MoveDeceleration>();
    const int maxLevel = spell ? MaxLevel() : DefaultMaxLevel;
    for (const Ref<EffectBase>& effect : effects) {
        // typeid gives the effect's own dynamic type, so a ban on one class does not cover classes
        // derived from it.
        if (!effect || bannedEffect.contains(typeid(*effect))) continue;
        for (const StatDescription& stat : effect->GetStatsDescriptions())
            AddInfo(stat.name, stat.baseValue * multiplyCoefficient, stat.upgradeValue * multiplyCoefficient, maxLevel,
                    -1);
    }
}

void StatsInfo::AddInfo(const StatDescription& description) {
    AddInfo(description.name, description.baseValue, description.upgradeValue, MaxLevel(), -1);
}

void StatsInfo::AddInfo(const std::string& infoName, float value, float upgradeValue, int maxLevel, int position) {
    // The first line under a name wins: a later one is dropped even if its values differ, so the
    // preferred one must be added first.
    if (!addedInfo.insert(infoName).second) return;
    const std::string line = FormInfo(infoName, value, upgradeValue, maxLevel);
    if (position == -1) {
        upgradeInfos.push_back(line);
        return;
    }
    // With three lines stored, position 10 becomes 3 and appends, while -5 becomes 0 and goes
    // first.
    position = std::clamp(position, 0, int(upgradeInfos.size()));
    upgradeInfos.insert(upgradeInfos.begin() + position, line);
}

std::string StatsInfo::FormInfo(const std::string& infoName, float value, float upgradeValue, int maxLevel) {
    std::string line = infoName + ": ";
    if (maxLevel < 0) return line;
    // Value 10 with step 2 up to level 3 gives 10/12/14/16; 1.5 with step 0.5 gives
    // 1.5/2.0/2.5/3.0.
    const bool whole = IsWhole(value) && IsWhole(value + upgradeValue);
    for (int i = 0; i <= maxLevel; ++i) {
        if (i > 0) line += "/";
        // The sign is dropped, so a reduction held as -20 reads 20.
        const float leveled = std::abs(value + float(i) * upgradeValue);
        // Halves round away from zero, as players count.
        line += whole ? fmt::format("{0:.0f}", std::round(leveled)) : fmt::format("{0:.1f}", leveled);
    }
    return line;
}

std::string StatsInfo::FormatWithColor(const std::string& text) const {
    const std::vector<std::string> pieces = Strings::Split(text, ':');
    const std::string& name = pieces[0];
    std::vector<std::string> values = Strings::Split(pieces.size() > 1 ? pieces[1] : std::string(), '/');
    // At level 1 the second of 10/12/14/16 is coloured; a level outside the list is logged and the
    // line comes back uncoloured.
    if (spellLevel >= 0 && spellLevel < int(values.size()))
        values[size_t(spellLevel)] = "<color=#00ff00ff>" + values[size_t(spellLevel)] + "</color>";
    else
        Log::Error("Got error on spellLevel {0} in spell {1}", spellLevel, spell ? spell->Host()->Name() : "none");
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) joined += (i ? "/" : "") + values[i];
    return name + ":" + joined;
}

std::string StatsInfo::ParseStats() const {
    std::string text;
    for (const std::string& line : upgradeInfos) text += FormatWithColor(line) + "\n";
    return text;
}

std::string StatsInfo::ParseStats(int level) {
    spellLevel = level;
    return ParseStats();
}

} // namespace Torvane
