#pragma once

#include "combat/impacts/ImpactDataId.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

// Remembers the distinct spells picked on this peer since the match started, so that chests leave them out until
// enough distinct spells have been picked. Each peer keeps its own list.
class SmartLootManager : public Component {
public:
    RemoteSettableInt uniqueSpellsCount{"unique_spells_count", 4};
    std::vector<ImpactDataId> pickedSpells;

    void Describe(Fields& f) override { f("uniqueSpellsCount", uniqueSpellsCount); }

    bool IsPickedEnoughUnique() const { return int(pickedSpells.size()) >= uniqueSpellsCount.value; }
    // Counts only after the start, until enough distinct spells are known.
    void AddPickedSpell(ImpactDataId impactDataId);

    static Ref<SmartLootManager> Current();
};

} // namespace Torvane
