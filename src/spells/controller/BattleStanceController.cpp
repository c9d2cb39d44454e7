/*
 * Keeps the player's fighting stance in step with his spells. Events from the SpellController are
 * filtered by spell, then a start of preparing enters the stance and a start of reloading leaves
 * it. A timer routine leaves it too when no new spell has restarted it.
 */
#include "spells/controller/BattleStanceController.h"

#include "actors/BaseController.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"

namespace Torvane {

REGISTER(BattleStanceController);

void BattleStanceController::Describe(Fields& f) {
    f("playerController", playerController);
    f("battleStanceDuration", battleStanceDuration);
}

void BattleStanceController::WhenStarted() {
    Ref<SpellController> controller;
    if (playerController && playerController->TryGetActorComponent(controller))
        controller->OnSpellEvent.Add(
            this, [this](Ref<Spell> spell, SpellEvent spellEvent) { EnterBattleState(spell, spellEvent); });
}

void BattleStanceController::WhenDestroyed() {
    Ref<SpellController> controller;
    if (playerController && playerController->TryGetActorComponent(controller))
        controller->OnSpellEvent.RemoveAll(this);
}

// Dashes, auto attacks and scrolls are no fighting stance.
void BattleStanceController::EnterBattleState(Ref<Spell> spell, SpellEvent spellEvent) {
    if (!spell || spell->impactDataId == ImpactDataId::ShiftDash || spell->IsAutoAttack() ||
        spell->SpellType() == int(SpellSlotType::ScrollSpell))
        return;
    if (spellEvent == SpellEvent::OnStartReloading)
        LeaveBattleStance();
    else if (spellEvent == SpellEvent::OnStartPreparing)
        EnterBattleState(spell);
}

void BattleStanceController::EnterBattleState(const Ref<Spell>& spell) {
    // Raised on the way in, not when a further spell renews the stance; listeners run before the
    // flag and multiplier change.
    if (!isInBattleState) OnBattleStanceEntered();
    isInBattleState = true;
    currentMultiplier = spell->battleStanceSlowMult;
    // The old timer must go first, or it would end the renewed stance early. With a duration of
    // 15, spells at 0 and 10 keep the stance until 25.
    StopAllRoutines();
    StartRoutine(StanceTimer(battleStanceDuration));
}

Routine BattleStanceController::StanceTimer(float duration) {
    co_await Seconds(duration);
    LeaveBattleStance();
}

void BattleStanceController::LeaveBattleStance() {
    StopAllRoutines();
    OnBattleStanceLeaved();
    isInBattleState = false;
    currentMultiplier = 1;
}

} // namespace Torvane
