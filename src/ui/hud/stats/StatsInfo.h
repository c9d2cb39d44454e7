#pragma once

#include "engine/core/Ref.h"

#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace Torvane {

class EffectBase;
class Spell;
struct StatDescription;

// The statistics text of a spell: a line per statistic with its value at every level, "Damage: 10/12/14/16", the
// level being viewed in green. A name is listed once, the first time it comes.
class StatsInfo {
public:
    std::vector<std::string> upgradeInfos;
    Ref<Spell> spell;
    std::set<std::string> addedInfo;
    std::set<std::type_index> bannedEffect;
    int spellLevel = 0;

    void Init(Ref<Spell> describedSpell, int level);
    void Init(const std::vector<Ref<EffectBase>>& effects, int level);
    void AddEffects(const std::vector<Ref<EffectBase>>& effects, float multiplyCoefficient = 1);
    void AddInfo(const StatDescription& description);
    // At `position`, or at the end for -1.
    void AddInfo(const std::string& infoName, float value, float upgradeValue, int maxLevel, int position);
    template <class T> void AddBanInfo() { bannedEffect.insert(typeid(T)); }
    static std::string FormInfo(const std::string& infoName, float value, float upgradeValue, int maxLevel);
    std::string FormatWithColor(const std::string& text) const;
    // Every line ends with a line break.
    std::string ParseStats() const;
    std::string ParseStats(int level);

private:
    // Three without a spell, and without a record of its own.
    int MaxLevel() const;
};

} // namespace Torvane
