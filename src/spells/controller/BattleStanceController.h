#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class BaseController;
class Spell;

// Whether the player fights: entered when one of his spells starts preparing, left when it starts reloading or once
// the stance has lasted its time. It gives the slowdown of the spell that entered it.
class BattleStanceController : public Component {
public:
    Ref<BaseController> playerController;
    RemoteSettableFloat battleStanceDuration{"battle_stance_duration", 15};
    Event<> OnBattleStanceEntered;
    Event<> OnBattleStanceLeaved;

    void Describe(Fields& f) override;

    bool IsInBattleState() const { return isInBattleState; }
    float CurrenrMultiplier() const { return currentMultiplier; }
    void EnterBattleState(Ref<Spell> spell, SpellEvent spellEvent);
    void EnterBattleState(const Ref<Spell>& spell);
    void LeaveBattleStance();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    Routine StanceTimer(float duration);

    bool isInBattleState = false;
    float currentMultiplier = 1;
};

} // namespace Torvane
