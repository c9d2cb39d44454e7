/*
 * Subscribes to the health of the registered players when the game starts and lets go when it ends
 * or when the log is destroyed. In between, each health event is passed on at once through the
 * log's own events, with impacts split into heals and damage. Nothing is stored here.
 */
#include "statistics/BattleLog.h"

#include "actors/BaseController.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"

namespace Torvane {

REGISTER(BattleLog);

void BattleLog::WhenCreated() {
    if (BattleManager::instance) BattleManager::instance->battleLog = this;
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &BattleLog::StartListenPlayers);
        modes->onGameEnded.WaitEvent(this, &BattleLog::StopListenPlayers);
    }
}

void BattleLog::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &BattleLog::StartListenPlayers);
        modes->onGameEnded.StopWaitEvent(this, &BattleLog::StopListenPlayers);
    }
    // The players' health may outlast the log, and a handler left there would call into a
    // destroyed object.
    StopListenPlayers();
}

void BattleLog::StartListenPlayers() {
    // Dropping the wait makes the subscription at the start a single event.
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &BattleLog::StartListenPlayers);
    // This walks the registry as it stands now; a player who is added later needs a
    // StartListenPlayer call of its own.
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players) StartListenPlayer(player);
}

void BattleLog::StopListenPlayers() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &BattleLog::StopListenPlayers);
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players) StopListenPlayer(player);
}

void BattleLog::StartListenPlayer(Ref<BaseController> player) {
    if (!player || !player->health) return;
    // Old handlers come off first, so a second call for the same player does not relay each hit
    // twice.
    StopListenPlayer(player);
    player->health->ImpactReceived.Add(this, &BattleLog::OnImpactReceived);
    player->health->Died.Add(this, &BattleLog::OnDied);
    player->health->PreDied.Add(this, &BattleLog::OnPreDied);
    player->health->Resurrected.Add(this, &BattleLog::OnResurrected);
}

void BattleLog::StopListenPlayer(Ref<BaseController> player) {
    if (!player || !player->health) return;
    // Removal goes by owner, which leaves the handlers of other listeners in place.
    player->health->ImpactReceived.RemoveAll(this);
    player->health->Died.RemoveAll(this);
    player->health->PreDied.RemoveAll(this);
    player->health->Resurrected.RemoveAll(this);
}

void BattleLog::OnImpactReceived(Ref<Health> target, const Impact& impact, float applied) {
    if (impact.IsHealImpact())
        Healed(target, impact, applied);
    else
        Damaged(target, impact, applied);
}

} // namespace Torvane
