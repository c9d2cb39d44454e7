#include "spells/conditions/SpellConditionChecker.h"

#include "spells/casting/Spell.h"

namespace Torvane {

void SpellConditionChecker::Describe(Fields& f) {
    f("returnInvertedValue", returnInvertedValue);
    f("spell", spell);
}

void SpellConditionChecker::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

} // namespace Torvane
