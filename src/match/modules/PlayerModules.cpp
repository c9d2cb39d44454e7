/*
 * Resets the players run by this peer around the start of a match, makes them drop their
 * belongings on death and awards points for kills. The reset works in two steps, on the mode's
 * prepare event and then on its start event. Dropping is armed at the start event relayed by the
 * GameModeManager, and from there works through handlers on the players' Died events. The kill
 * modules stand apart from both: one template listens to the Kill event of the player or the squad
 * statistics, whichever its record type selects.
 */
#include "match/modules/PlayerModules.h"

#include "actors/BaseController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/InventoryController.h"
#include "items/passive/PassiveItem.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/quickslots/QuickSlotController.h"
#include "statistics/CommonStatistics.h"

namespace Torvane {

REGISTER(PlayerStateResetOnGameStart);
REGISTER(PlayerDropOnDeath);
REGISTER(AddPointsOnPlayerKill);
REGISTER(AddPointsOnSquadKill);

namespace {

// The registered players whose logic runs here: the own player, and on the master client the bots.
std::vector<Ref<BaseController>> OwnedPlayers() {
    // Copied out, so that a player registered or removed while a caller works through the list
    // doesn't disturb its loop.
    std::vector<Ref<BaseController>> owned;
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players)
            if (player && player->IsExecutedHere()) owned.push_back(player);
    return owned;
}

} // namespace

void PlayerStateResetOnGameStart::Describe(Fields& f) {
    f("gameMode", gameMode);
    f("preStartGameEffects", preStartGameEffects);
}

void PlayerStateResetOnGameStart::OnValidate() {
    if (!gameMode) gameMode = FindComponent<GameMode>();
}

void PlayerStateResetOnGameStart::WhenCreated() {
    if (!gameMode) return;
    gameMode->onPrepareForGameStart.WaitEvent(this, &PlayerStateResetOnGameStart::OnPrepareForGameStart);
    gameMode->onGameStarted.WaitEvent(this, &PlayerStateResetOnGameStart::OnGameStarted);
}

void PlayerStateResetOnGameStart::WhenDestroyed() {
    if (!gameMode) return;
    gameMode->onPrepareForGameStart.StopWaitEvent(this, &PlayerStateResetOnGameStart::OnPrepareForGameStart);
    gameMode->onGameStarted.StopWaitEvent(this, &PlayerStateResetOnGameStart::OnGameStarted);
}

void PlayerStateResetOnGameStart::OnPrepareForGameStart() {
    gameMode->onPrepareForGameStart.StopWaitEvent(this, &PlayerStateResetOnGameStart::OnPrepareForGameStart);
    for (const Ref<BaseController>& player : OwnedPlayers()) {
        // Cleared before preStartGameEffects are given below, since this call would take those off
        // as well.
        if (player->effectReceiver) player->effectReceiver->RemoveAllEffects();
        if (const Ref<Health> health = player->health) {
            // Dead and downed players each have their own way back; one who is neither goes
            // straight to the refill of the bars.
            if (health->IsDead())
                health->Resurrect(BattleManager::EnvironmentImpactSource());
            else if (health->IsPreDeath())
                health->Rescue(BattleManager::EnvironmentImpactSource());
            health->healthBar.ReloadHealthPoints(1);
            health->extraHealthBar.ReloadHealthPoints(1);
            health->preDeathHealthBar.ReloadHealthPoints(1);
        }
        // Only once he stands: the dead take no effects, and one who fell in the warm-up would go through the
        // countdown unshielded, to die again where nothing stands him up.
        if (player->effectReceiver)
            player->effectReceiver->ReceiveEffects(preStartGameEffects, ImpactSource::Environment(*player));
    }
}

void PlayerStateResetOnGameStart::OnGameStarted() {
    gameMode->onGameStarted.StopWaitEvent(this, &PlayerStateResetOnGameStart::OnGameStarted);
    for (const Ref<BaseController>& player : OwnedPlayers()) {
        // Names the same effects and the same kind of source as the countdown step, so the two
        // calls must be changed together.
        if (player->effectReceiver)
            player->effectReceiver->RemoveSpawnedEffects(preStartGameEffects, *ImpactSource::Environment(*player));
        const Ref<SpellController> spells = player->spellController;
        if (spells) {
            spells->InterruptCast(false);
            spells->ResetCooldownsOnStart();
        }
        if (const Ref<QuickSlotController> belt = player->GetActorComponent<QuickSlotController>())
            belt->InterruptItemUsing();
        if (const Ref<InventoryController> inventory = player->GetActorComponent<InventoryController>())
            inventory->OnGameStart();
        if (const Ref<PassiveItemController> passive = player->GetActorComponent<PassiveItemController>())
            passive->ClearOnStart();
        // Checked this late so that a player without a spell controller still has his belt,
        // inventory and passive items reset.
        if (!spells) continue;
        for (const Shared<SpellSlot>& slot : spells->spellSlots)
            if (slot && slot->spell)
                if (const Ref<Charge> charge = slot->spell->FindComponent<Charge>()) charge->SetChargeValue(0);
    }
}

void PlayerDropOnDeath::Describe(Fields& f) {
    f("dropInventory", dropInventory);
    f("dropQuickSlots", dropQuickSlots);
    f("dropSpellSlots", dropSpellSlots);
    f("dropPassiveItems", dropPassiveItems);
}

void PlayerDropOnDeath::WhenCreated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &PlayerDropOnDeath::OnGameStarted);
}

void PlayerDropOnDeath::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &PlayerDropOnDeath::OnGameStarted);
    // The spawn handler captures this module, so it must not outlive it.
    if (const Ref<PlayerManager> players = MatchPlayers()) players->PlayerSpawned.RemoveAll(this);
}

// Players who come after the start are armed as they spawn, so that a late joiner or a new bot drops too.
void PlayerDropOnDeath::OnGameStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &PlayerDropOnDeath::OnGameStarted);
    // Players already present come first, then those still to spawn; the check in Arm covers one
    // reached by both paths.
    for (const Ref<BaseController>& player : OwnedPlayers()) Arm(player);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->PlayerSpawned.Add(this, [this](Ref<BaseController> player) {
            if (player && player->IsExecutedHere()) Arm(player);
        });
}

void PlayerDropOnDeath::Arm(Ref<BaseController> player) {
    // Armed players are remembered because a second set of handlers on Died would run the drops
    // twice for one death. A player without health isn't remembered, so a later call can still arm
    // him.
    if (!player || !player->health || std::ranges::find(armed, player) != armed.end()) return;
    armed.push_back(player);
    const Ref<Health> health = player->health;
    if (const Ref<InventoryController> inventory = player->GetActorComponent<InventoryController>();
        inventory && inventory->dropItemModule) {
        const Ref<InventoryController> owner = inventory;
        // The switches are read here, when the player is armed, so a later change doesn't reach
        // him. With dropInventory on and dropSpellSlots off, Died gets a handler for the inventory
        // and none for the spell slots.
        const auto hook = [&](bool on, void (DropItemModule::*drop)(Ref<Health>, ImpactSourceRef)) {
            // The owner and the member pointer are captured by value, because the handler runs
            // after Arm has returned and its locals are gone.
            if (on)
                health->Died.Add(this, [owner, drop](Ref<Health> target, ImpactSourceRef source) {
                    // Tested again at death, when the inventory or its drop module may no longer
                    // be there.
                    if (owner && owner->dropItemModule) (owner->dropItemModule.get()->*drop)(target, source);
                });
        };
        hook(dropInventory, &DropItemModule::DropAllInventoryItems);
        hook(dropQuickSlots, &DropItemModule::DropAllQuickSlots);
        hook(dropSpellSlots, &DropItemModule::DropAllSpellSlots);
    }
    // Kept outside the inventory block, so that passive items drop even for a player with no
    // inventory.
    if (const Ref<PassiveItemController> passive = player->GetActorComponent<PassiveItemController>();
        passive && dropPassiveItems)
        health->Died.Add(passive, &PassiveItemController::DropAllItems);
}

namespace {

// The registry whose kills the records of this kind hear.
template <class Statistic> auto* KillRegistry() {
    // The branches may return different pointer types; if constexpr discards the one not taken, so
    // the return type is deduced from the other alone. The result can be null, which both callers
    // check.
    if constexpr (std::is_same_v<Statistic, PlayerStatistic>)
        return MatchPlayerStatistics().Get();
    else
        return MatchSquadStatistics().Get();
}

} // namespace

template <class Statistic> void AddPointsOnKill<Statistic>::Describe(Fields& f) { f("pointsPerKill", pointsPerKill); }

template <class Statistic> void AddPointsOnKill<Statistic>::WhenCreated() {
    if (auto* registry = KillRegistry<Statistic>()) registry->Kill.Add(this, &AddPointsOnKill::OnKill);
}

template <class Statistic> void AddPointsOnKill<Statistic>::WhenDestroyed() {
    if (auto* registry = KillRegistry<Statistic>()) registry->Kill.RemoveAll(this);
}

template <class Statistic> void AddPointsOnKill<Statistic>::OnKill(Ref<Statistic> killer, Ref<Health>) {
    // A kill without a killer's record scores for nobody. The value is read at each kill: three
    // kills at 1 make three calls of AddPoints(1).
    if (killer) killer->AddPoints(pointsPerKill);
}

// The template's member definitions live in this source file, so both kinds are instantiated here
// for the code elsewhere that links to them.
template class AddPointsOnKill<PlayerStatistic>;
template class AddPointsOnKill<SquadStatistic>;

} // namespace Torvane
