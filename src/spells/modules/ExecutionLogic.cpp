#include "spells/modules/ExecutionLogic.h"

#include "spells/casting/Spell.h"

namespace Torvane {

void ExecutionLogic::Describe(Fields& f) { f("spell", spell); }

void ExecutionLogic::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

} // namespace Torvane
