/*
 * Turns a mode's win or lose result into what the local player sees. The handlers unpack the place
 * and statistic and pass them to PresentWin or PresentLoss, which find the HUD, open its result
 * panel, free the cursor and may hide the rest. A loss also works out the dealer, and the battle
 * royale modes then start a routine that hands the camera to a spectating target. Lookups may
 * yield null along the way, and the steps that depend on them are skipped.
 */
#include "ui/hud/results/WinLoseHandlers.h"

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/scene/SceneObject.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/spectating/SpectatorManager.h"
#include "match/squads/SquadMember.h"
#include "server/ServerMode.h"
#include "shell/GameManager.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/results/GameOverUI.h"

namespace Torvane {

REGISTER(BattleRoyaleWinLoseHandler);
REGISTER(DeathmatchWinLoseHandler);
REGISTER(CaptureThePointWinLoseHandler);
REGISTER(TeamBattleRoyaleWinLoseHandler);
REGISTER(TeamDeathmatchWinLoseHandler);

namespace {

// Searches inactive children too, so a panel that is switched off until the match ends is still
// found.
Ref<GameOverUI> PanelOf(const Ref<PlayerUI>& ui) {
    return ui ? ui->Host()->FindInChildren<GameOverUI>(Inactive::Include) : nullptr;
}

Shared<PlayerStatistic> LocalStatistic() {
    const Ref<CommonPlayerStatistic> registry = MatchPlayerStatistics();
    return registry ? registry->LocalPlayerStatistic() : nullptr;
}

// Opens the panel with the player's statistics.
void OpenPanel(const Ref<PlayerUI>& ui, int place, Ref<BaseController> dealer, bool win,
               const Shared<PlayerStatistic>& statistic) {
    const Ref<GameOverUI> panel = PanelOf(ui);
    if (!panel) return;
    panel->Open(place, dealer, win);
    // Without a statistic the panel still opens with place and dealer, but its statistics block is
    // neither filled nor toggled.
    if (panel->gameOverUiStat && statistic) {
        panel->gameOverUiStat->LoadStat(*statistic);
        panel->gameOverUiStat->Toggle();
    }
}

void UpdateKiller(const Ref<PlayerUI>& ui, const Ref<BaseController>& dealer) {
    // Leaves the earlier killer info standing when there is no dealer to replace it.
    if (const Ref<GameOverUI> panel = PanelOf(ui); panel && dealer)
        panel->UpdateKillerInfo(dealer->nickName, GameOverUI::KillsOf(dealer));
}

} // namespace

bool WinLoseHandler::Presents() { return !ServerMode::IsDedicatedServer(); }

// The player's own HUD wins; the scene search runs when he has none. Without a local player the
// result is null.
Ref<PlayerUI> WinLoseHandler::LocalPlayerUi() {
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (const Ref<PlayerUI> ui = local ? local->Hud() : nullptr) return ui;
    // A HUD that was bound to the player by hand.
    for (const Ref<PlayerUI>& ui : SceneObject::FindAllInScenes<PlayerUI>())
        if (local && ui->playerController == local) return ui;
    return nullptr;
}

// First in the order of the player container, not the nearest or the best. Null when nobody is
// alive.
Ref<BaseController> WinLoseHandler::FirstAlivePlayer() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players)
            if (player && player->IsAlive()) return player;
    return nullptr;
}

// Follows the last death from its impact source to the source's owner and that owner's actor. A
// break in this chain, such as no recorded death, leads to the first living player instead.
Ref<BaseController> WinLoseHandler::FindDealer(const PlayerStatistic* statistic) {
    const ImpactLog* death = statistic ? statistic->LastDeath() : nullptr;
    const Ref<ActorEntity> killer = death && death->impactSource && death->impactSource->impactOwner
                                        ? death->impactSource->impactOwner->Actor()
                                        : nullptr;
    return AliveOrFirstAlive(killer ? killer->GetActorComponent<BaseController>() : nullptr);
}

// Gives spectating a living target: a killer who has died since is replaced, and the result is
// null if no player lives.
Ref<BaseController> WinLoseHandler::AliveOrFirstAlive(Ref<BaseController> player) {
    return player && player->IsAlive() ? player : FirstAlivePlayer();
}

Ref<SpectatorManager> WinLoseHandler::Spectator() { return MatchSpectators(); }

void WinLoseHandler::FreeCursor() {
    if (GameManager::instance) GameManager::instance->LockCursor(false);
}

// The local player is passed as the dealer, so a winner's panel names himself. The other HUD
// elements are hidden after the panel has opened.
void WinLoseHandler::PresentWin(int place, const Shared<PlayerStatistic>& statistic, bool hideHud) {
    const Ref<PlayerUI> ui = LocalPlayerUi();
    if (ui) ui->DisableUIElementsOnWin();
    OpenPanel(ui, place, MatchLocalPlayer(), true, statistic);
    FreeCursor();
    if (ui && hideHud) ui->DisableUiElements();
}

// Returns the dealer so that the caller can spectate the same one the panel shows. It can be null.
Ref<BaseController> WinLoseHandler::PresentLoss(int place, const Shared<PlayerStatistic>& statistic, bool hideHud) {
    const Ref<PlayerUI> ui = LocalPlayerUi();
    const Ref<BaseController> dealer = FindDealer(statistic.get());
    OpenPanel(ui, place, dealer, false, statistic);
    FreeCursor();
    if (ui && hideHud) ui->DisableUiElements();
    return dealer;
}

// The squad modes' own screens tell the result; the presenter only lets the cursor go and, on a win, hides what the
// fight showed.
void WinLoseHandler::PresentSquadWin() {
    if (const Ref<PlayerUI> ui = LocalPlayerUi()) ui->DisableUIElementsOnWin();
    FreeCursor();
}

void WinLoseHandler::PresentSquadLoss() { FreeCursor(); }

void BattleRoyaleWinLoseHandler::OnGameWin(Shared<PlayerBattleRoyaleStatistic> result) {
    // A missing result counts as first place on a win, while the loss handlers fall back to 0.
    PresentWin(result ? result->place : 1, result ? result->playerStatistic : nullptr, true);
}

void BattleRoyaleWinLoseHandler::OnGameLose(Shared<PlayerBattleRoyaleStatistic> result) {
    const Ref<BaseController> dealer =
        PresentLoss(result ? result->place : 0, result ? result->playerStatistic : nullptr, true);
    StartRoutine(DelayedSwitch(dealer, 0));
}

// The camera and the health bars then follow the dealer.
Routine BattleRoyaleWinLoseHandler::DelayedSwitch(Ref<BaseController> dealer, float delay) {
    co_await Seconds(delay);
    // The dealer may have died during the wait, so he is checked again. The killer info is then
    // rewritten to match the player the camera goes to.
    dealer = AliveOrFirstAlive(dealer);
    if (!dealer) co_return;
    UpdateKiller(LocalPlayerUi(), dealer);
    if (const Ref<SpectatorManager> spectator = Spectator()) spectator->Spectate(dealer);
}

void DeathmatchWinLoseHandler::OnGameWin(Shared<PlayerDeathmatchStatistic> result) {
    PresentWin(result ? result->place : 1, result ? result->playerStatistic : nullptr, false);
}

void DeathmatchWinLoseHandler::OnGameLose(Shared<PlayerDeathmatchStatistic> result) {
    PresentLoss(result ? result->place : 0, result ? result->playerStatistic : nullptr, false);
}

void TeamBattleRoyaleWinLoseHandler::OnGameWin(Shared<SquadBattleRoyaleStatistic> result) {
    // A squad result supplies the place, but the panel shows personal figures, so the statistic
    // comes from the local player's registry entry.
    PresentWin(result ? result->place : 1, LocalStatistic(), true);
}

void TeamBattleRoyaleWinLoseHandler::OnGameLose(Shared<SquadBattleRoyaleStatistic> result) {
    const Ref<BaseController> killer = PresentLoss(result ? result->place : 0, LocalStatistic(), true);
    StartRoutine(DelayedSwitch(killer, 0));
}

// The camera then follows an ally of the local player, if one still fights.
Routine TeamBattleRoyaleWinLoseHandler::DelayedSwitch(Ref<BaseController> killer, float delay) {
    co_await Seconds(delay);
    killer = AliveOrFirstAlive(killer);
    // The killer only updates the panel here. Unlike the solo version, a missing killer does not
    // end the routine, because the camera follows an ally and not him.
    if (killer) UpdateKiller(LocalPlayerUi(), killer);
    const Ref<BaseController> local = MatchLocalPlayer();
    if (const Ref<SpectatorManager> spectator = Spectator(); spectator && local && local->squadMember)
        spectator->SpectateAlly(local->squadMember);
}

} // namespace Torvane
