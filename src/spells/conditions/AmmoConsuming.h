#pragma once

#include "spells/casting/SpellEnums.h"
#include "spells/conditions/SpellConditionChecker.h"

namespace Torvane {

class PlayerClipsAndAmmoController;
class PlayerController;

// The caster's weapon has a round left; a cast that goes on to execute spends what the spell uses.
class AmmoConsuming : public SpellConditionChecker {
public:
    RemoteSettableInt ammoUseCount{"ammo_use_count", 1};
    Ref<PlayerController> playerController;
    Ref<PlayerClipsAndAmmoController> playerClipsAndAmmoController;

    void Describe(Fields& f) override;
    void Init() override;
    // False for a caster without ammunition.
    bool OnCheck() override;

protected:
    void WhenDestroyed() override;

private:
    void OnPreparationEvent(SpellTaskEvent taskEvent);
};

} // namespace Torvane
