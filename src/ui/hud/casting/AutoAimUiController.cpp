/*
 * Splits a press on the spell button into a tap and a hold. UpdateSpell arms the controller only
 * for a spell whose aimer uses auto aim; for others the draggable stays active. A press starts the
 * Tap routine: let go before tapDurationTime it can end in AutoShot, held longer it becomes a
 * press on the draggable, which UpdatePosition repeats as the stick moves. isTaped and isHolding
 * carry this state between pointer, position and spell events.
 */
#include "ui/hud/casting/AutoAimUiController.h"

#include "actors/aim/PlayerAutoRotateAndShoot.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/projectors/ProjectorController.h"
#include "ui/hud/casting/AimAids.h"
#include "ui/hud/spells/SpellDraggable.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/spells/SpellSubViews.h"
#include "ui/hud/touch/FloatingElement.h"

namespace Torvane {

REGISTER(AutoAimUiController);

void AutoAimUiController::Describe(Fields& f) {
    f("tapDurationTime", tapDurationTime);
    f("floatingElement", floatingElement);
    f("spellDraggable", spellDraggable);
    f("cancelCast", cancelCast);
}

namespace {

Ref<SpellSlotView> ViewOf(const Ref<SpellDraggable>& draggable) {
    return draggable ? draggable->spellSlotView : nullptr;
}

} // namespace

void AutoAimUiController::WhenStarted() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        waitingForPlayer = players->onLocalPlayerSpawned.WaitEvent(this, [this](Ref<PlayerController> player) {
            StopWaitingForPlayer();
            // Once found, playerAutoShoot marks the binding as done, so a repeated call cannot add
            // the Died handler twice.
            if (!player || playerAutoShoot) return;
            playerAutoShoot = player->FindComponent<PlayerAutoRotateAndShoot>();
            playerHealth = player->health;
            if (playerHealth) playerHealth->Died.Add(this, &AutoAimUiController::StopHoldOnDeath);
        });
    const Ref<SpellSlotView> view = ViewOf(spellDraggable);
    if (!view) return;
    view->OnSpellLoaded.Add(this, &AutoAimUiController::UpdateSpell);
    // The slot may already hold a spell by now, so it is taken over directly instead of waiting
    // for the next load.
    if (view->spellSlot && view->spellSlot->HasSpell()) UpdateSpell(view->spellSlot->spell);
}

void AutoAimUiController::StopWaitingForPlayer() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(waitingForPlayer);
    waitingForPlayer = Subscription::None;
}

void AutoAimUiController::WhenDestroyed() {
    StopWaitingForPlayer();
    if (const Ref<SpellSlotView> view = ViewOf(spellDraggable)) view->OnSpellLoaded.RemoveAll(this);
    if (playerHealth) playerHealth->Died.RemoveAll(this);
    if (connectedSpell) connectedSpell->OnSpellEvent.RemoveAll(this);
    if (floatingElement) floatingElement->OnPositionUpdated.RemoveAll(this);
}

void AutoAimUiController::UpdateSpell(Ref<Spell> spell) {
    // The old spell's events and the stick's updates are dropped before the new spell is looked
    // at. A change to a plain spell, or to null, thus leaves the controller idle and the draggable
    // active.
    if (connectedSpell) connectedSpell->OnSpellEvent.RemoveAll(this);
    connectedSpell = spell;
    if (spellDraggable) spellDraggable->SetActive(true);
    isActive = false;
    if (floatingElement) {
        floatingElement->OnPositionUpdated.RemoveAll(this);
        floatingElement->logicEnabled = false;
    }
    currentSpellAimer = spell ? spell->FindComponent<SpellAimer>() : nullptr;
    spellProjectorController = spell ? spell->FindComponent<ProjectorController>() : nullptr;
    if (!spell) return;
    spell->OnSpellEvent.Add(this, &AutoAimUiController::OnSpellEvent);
    if (!currentSpellAimer || !currentSpellAimer->useAutoAim) return;
    isActive = true;
    if (floatingElement) {
        floatingElement->logicEnabled = true;
        floatingElement->OnPositionUpdated.Add(this, &AutoAimUiController::UpdatePosition);
    }
    // From here on this controller takes the presses; Press and AutoShot switch the draggable on
    // when they need it.
    if (spellDraggable) spellDraggable->SetActive(false);
}

void AutoAimUiController::BlockTelegraph(bool blocked) {
    if (spellProjectorController) spellProjectorController->blockSpawn = blocked;
}

void AutoAimUiController::Press() {
    if (!spellDraggable) return;
    spellDraggable->SetActive(true);
    spellDraggable->OnPointerDown({});
}

// In the open inventory the button's taps move spells and never aim or shoot; the button itself takes them.
void AutoAimUiController::OnPointerDown(const PointerEvent&) {
    if (!isActive || InputManager::IsActive(InputLayerId::Inventory)) return;
    if (playerAutoShoot && playerAutoShoot->IsShoot()) return;
    isTaped = isHolding = true;
    // A routine left from an earlier press would otherwise end in the middle of this one and clear
    // its isTaped too soon.
    tapRoutine.Stop();
    tapRoutine = StartRoutine(Tap());
}

// Held beyond a tap, the press turns into aiming by hand, with the marker shown.
Routine AutoAimUiController::Tap() {
    // Projector spawning stays blocked while the press may still prove to be a tap. With the
    // default of 0.1 s, a release after 0.05 s finds isTaped true and shoots, while one after 0.3
    // s finds it false and ends the aiming by hand.
    BlockTelegraph(true);
    co_await Seconds(tapDurationTime);
    isTaped = false;
    BlockTelegraph(false);
    if (currentSpellAimer) currentSpellAimer->ResetTarget();
    Press();
}

void AutoAimUiController::UpdatePosition() {
    // The press is repeated only when the tap has run out, the finger is down, the stick is not
    // back at its start and no cast is running. This lets a player who cancelled by the stick drag
    // out again and aim anew.
    if (isTaped || !isHolding || (cancelCast && cancelCast->IsCancel())) return;
    if (connectedSpell && connectedSpell->IsCasting()) return;
    Press();
}

void AutoAimUiController::OnPointerUp(const PointerEvent&) {
    // An open inventory swallows the release only if no press is under way; one begun before it
    // opened still has to be finished, or its flags would stay set.
    if (!isActive || (InputManager::IsActive(InputLayerId::Inventory) && !isTaped && !isHolding)) return;
    isHolding = false;
    const Ref<SpellSlotView> view = ViewOf(spellDraggable);
    const Ref<SpellChargeView> chargeView = view ? view->spellChargeView : nullptr;
    if (chargeView && chargeView->HasCharge() && !chargeView->GetCharge()->IsCharged()) {
        // Let go within the tap, nothing may press the slot later without a release.
        if (isTaped) {
            tapRoutine.Stop();
            isTaped = false;
            BlockTelegraph(false);
        }
        return;
    }
    if (!isTaped) {
        if (spellDraggable) spellDraggable->SetActive(false);
        return;
    }
    // Stopped before the shot, because the routine's end would reset the aimer's target and press
    // the draggable.
    tapRoutine.Stop();
    AutoShot();
    isTaped = false;
}

// When TryShoot takes the shot, the aimer is forced onto the same target and the telegraph is
// blocked. Otherwise a whole press and release is played on the draggable, without the press if
// the spell is already casting.
void AutoAimUiController::AutoShot() {
    const Ref<SpellSlotView> view = ViewOf(spellDraggable);
    const Shared<SpellSlot> slot = view ? view->spellSlot : nullptr;
    if (!slot) return;
    if (playerAutoShoot && playerAutoShoot->TryShoot(*slot)) {
        BlockTelegraph(true);
        if (currentSpellAimer) currentSpellAimer->SetForceTarget(playerAutoShoot->CurrentTarget());
        return;
    }
    // Without a target the spell goes off straight ahead.
    if (!spellDraggable) return;
    spellDraggable->SetActive(true);
    if (!slot->spell || !slot->spell->IsCasting()) spellDraggable->OnPointerDown({});
    spellDraggable->OnPointerUp({});
    spellDraggable->SetActive(false);
}

void AutoAimUiController::OnSpellEvent(SpellEvent spellEvent) {
    // A cancel made by the stick's return keeps the hold, as the finger is still down and may go
    // out again. Another cancellation during a hold ends it like a release.
    if (spellEvent != SpellEvent::OnCancelation || (cancelCast && cancelCast->IsCancel()) || !isHolding) return;
    Release();
}

void AutoAimUiController::Release() {
    OnPointerUp({});
    if (floatingElement) floatingElement->OnPointerUp({});
}

void AutoAimUiController::StopHoldOnDeath(Ref<Health>, ImpactSourceRef) {
    isHolding = false;
    Release();
}

} // namespace Torvane
