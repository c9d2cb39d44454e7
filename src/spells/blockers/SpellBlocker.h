#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/core/Enum.h"
#include "engine/core/Shared.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane {

// Why an actor may not cast right now.
NAMED_ENUM(SpellBlockerId, int, Default, Silence, Stun, Dash, WeaponDistance);

// What the player is told when a cast is refused for one reason.
struct SpellBlocker : Described {
    SpellBlockerId id = SpellBlockerId::Default;
    bool showMessage = false;
    std::string message = "can't cast";

    void Describe(Fields& f) override;
    static Shared<SpellBlocker> Copy(const SpellBlocker& blocker);
};

// Every reason by its id. The first entry of an id wins.
class SpellBlockersLibrary : public Asset {
public:
    std::vector<Shared<SpellBlocker>> spellBlockersList;

    void Describe(Fields& f) override;
    void Init();
    // A copy of the reason's record, so that a receiver may keep or change it; null after a warning when unknown.
    Shared<SpellBlocker> Find(SpellBlockerId id) const;
    // The default reason of the hub's library.
    static Shared<SpellBlocker> DefaultSpellBlocker();

protected:
    void Add(const Shared<SpellBlocker>& blocker);

private:
    std::map<SpellBlockerId, Shared<SpellBlocker>> cachedSpellBlockers;
};

} // namespace Torvane
