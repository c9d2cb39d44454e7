/*
 * Looks up spells and impact data by id, and reads lists of spell ids from text. An id without a
 * spell, or a lookup with no current library, gives null, which IsImpactDataAutoAttack treats as
 * "no".
 */
#include "spells/SpellUtils.h"

#include "combat/impacts/Impact.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"

#include <charconv>

namespace Torvane::SpellUtils {

Ref<Spell> ImpactToSpell(ImpactDataId id) {
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    return library ? library->FindSpellPrefab(id) : nullptr;
}

Shared<ImpactData> GetImpactData(ImpactDataId id) { return ImpactDataLibrary::Find(id); }

bool IsImpactDataAutoAttack(ImpactDataId id) {
    const Ref<Spell> spell = ImpactToSpell(id);
    return spell && spell->IsAutoAttack();
}

std::vector<ImpactDataId> ParseSpellIds(const std::string& pattern, const std::string& owner) {
    std::vector<ImpactDataId> ids;
    if (pattern.empty()) return ids;
    for (const std::string& piece : Strings::Split(pattern, '/')) {
        const std::string_view token = Strings::Trim(piece);
        int id = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), id);
        // The number must fill the whole token and fit an int. "3/12a/7" gives 3 and 7, because
        // parsing "12a" stops before its end; "+5" is skipped too, since from_chars accepts no
        // plus sign.
        if (token.empty() || error != std::errc() || end != token.data() + token.size()) {
            Log::Warning("[{0}] Skip the token [{1}] of the spells pattern [{2}]", owner, token, pattern);
            continue;
        }
        ids.push_back(ImpactDataId(id));
    }
    return ids;
}

} // namespace Torvane::SpellUtils
