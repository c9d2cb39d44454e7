#pragma once

#include "combat/impacts/ImpactDataId.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"

#include <string>
#include <vector>

namespace Torvane {

class Spell;
struct ImpactData;

namespace SpellUtils {

// The library's template of the spell; null without one.
Ref<Spell> ImpactToSpell(ImpactDataId id);
Shared<ImpactData> GetImpactData(ImpactDataId id);
bool IsImpactDataAutoAttack(ImpactDataId id);
// Spell ids between "/"; an empty text has none, and a token that is no whole number is skipped with a warning that
// names `owner`.
std::vector<ImpactDataId> ParseSpellIds(const std::string& pattern, const std::string& owner);

} // namespace SpellUtils
} // namespace Torvane
