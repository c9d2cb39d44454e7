/*
 * Turns player deaths into wins and losses. Both rules subscribe to the Died event of each
 * registered player's health at the start, and through PlayerSpawned to that of players who come
 * later. The win rule recounts the living after a death, after a removal and on a timer, while the
 * loss rule reports the very player whose death it hears of. Results go out through the base
 * class's one-frame delay. OnEnd takes the subscriptions off and also runs on destruction.
 */
#include "match/conditions/LastAliveConditions.h"

#include "actors/BaseController.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/players/PlayerManager.h"

namespace Torvane {

REGISTER(WinOnLastAlivePlayer);
REGISTER(LoseOnPlayerDeath);

namespace {

void LogYellow(const std::string& text) { Log::Info(DebugUtils::AddColorTag(text, Colors::Yellow)); }

} // namespace

void WinOnLastAlivePlayer::Describe(Fields& f) {
    f("checkWinOnOnlyOnePlayer", checkWinOnOnlyOnePlayer);
    f("winCheckInterval", winCheckInterval);
}

void WinOnLastAlivePlayer::OnStart() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    players->PlayerRemoved.Add(this, &WinOnLastAlivePlayer::OnPlayerRemoved);
    // A player who joins after the start is watched too: otherwise he could never lose his way out.
    players->PlayerSpawned.Add(this, &WinOnLastAlivePlayer::OnPlayerSpawned);
    // Those registered before the subscription go through the same handler by hand.
    for (const auto& [netId, player] : players->players) OnPlayerSpawned(player);
    const int count = players->PlayersCount();
    // Two players start the timer, one does so only with the flag on, and none never does. Without
    // the timer a death or a removal still leads to a check.
    if (count > 1 || (count == 1 && checkWinOnOnlyOnePlayer)) checkRoutine = StartRoutine(PeriodicCheck());
}

void WinOnLastAlivePlayer::OnPlayerSpawned(Ref<BaseController> player) {
    if (player && player->health) player->health->Died.Add(this, &WinOnLastAlivePlayer::OnPlayerDied);
}

void WinOnLastAlivePlayer::OnEnd() {
    // Comes before the early return, so the timer stops even when there is no player manager.
    StopRoutine(checkRoutine);
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    players->PlayerRemoved.RemoveAll(this);
    players->PlayerSpawned.RemoveAll(this);
    for (const auto& [netId, player] : players->players)
        if (player && player->health) player->health->Died.RemoveAll(this);
}

Routine WinOnLastAlivePlayer::PeriodicCheck() {
    while (gameMode && !gameMode->IsGameEnded) {
        // The wait comes first, so the first timed check falls one whole interval after the start.
        co_await Seconds(winCheckInterval);
        Check();
    }
}

void WinOnLastAlivePlayer::OnPlayerDied(Ref<Health>, ImpactSourceRef) { Check(); }

void WinOnLastAlivePlayer::OnPlayerRemoved(Ref<BaseController> player) {
    // OnEnd walks only the registered players, so one who leaves has to be unsubscribed here.
    if (player && player->health) player->health->Died.RemoveAll(this);
    Check();
}

void WinOnLastAlivePlayer::Check() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    LogYellow("[WinOnLastAlive] Start check win condition!");
    const int alive = players->AlivePlayersCount();
    // Exactly one must be alive: a count of 0 gives no winner, just as 2 or more does.
    if (alive != 1) return LogYellow(fmt::format("[WinOnLastAlive] Alive players count [{0}] != 1", alive));
    for (const auto& [netId, player] : players->players) {
        if (!player || !player->health || !player->health->IsAlive()) continue;
        LogYellow(fmt::format("[WinOnLastAlive] Win condition was met for player [netId: {0}]!", netId));
        return WinConditionAfterFrame(player);
    }
    // Reached only when the count says one but no registered player passes the test in the loop.
    Log::Error("[WinOnLastAlive] alive player not founded!");
}

void LoseOnPlayerDeath::OnStart() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    players->PlayerSpawned.Add(this, &LoseOnPlayerDeath::OnPlayerSpawned);
    for (const auto& [netId, player] : players->players) {
        OnPlayerSpawned(player);
        // One who is dead as the match begins, such as one who left in the countdown, has lost as surely as one who
        // dies in it: without his result the match would wait for him to its end.
        if (player && player->health && player->health->IsDead()) OnPlayerDied(player->health, nullptr);
    }
}

void LoseOnPlayerDeath::OnPlayerSpawned(Ref<BaseController> player) {
    if (player && player->health) player->health->Died.Add(this, &LoseOnPlayerDeath::OnPlayerDied);
}

void LoseOnPlayerDeath::OnEnd() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    players->PlayerSpawned.RemoveAll(this);
    for (const auto& [netId, player] : players->players)
        if (player && player->health) player->health->Died.RemoveAll(this);
}

void LoseOnPlayerDeath::OnPlayerDied(Ref<Health> target, ImpactSourceRef) {
    if (!target) return;
    // The health's own link to a controller is preferred; the component search serves when that
    // link is empty.
    const Ref<BaseController> player =
        target->controller ? target->controller : target->FindComponent<BaseController>();
    LogYellow(fmt::format("[LoseOnPlayerDeath] Lose condition was met for player [netId: {0}]!", target->NetId()));
    if (player) LoseConditionAfterFrame(player);
}

} // namespace Torvane
