/*
 * Decides results by squads and adds tester keys. The listening base waits for the manager's start
 * signal, subscribes to member deaths and departures in each squad and passes them to
 * OnSquadChanged, where one rule searches for the last living squad and the other judges the squad
 * that changed. The end signal or destruction undoes this, and the listening flag pairs each start
 * with one stop. Results leave player by player through the base class's one-frame delay.
 * DebugWinLose stands apart: it polls its keys on each update.
 */
#include "match/conditions/SquadConditions.h"

#include "actors/BaseController.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "foundation/helpers/Collections.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"

namespace Torvane {

REGISTER(WinOnLastAliveSquad);
REGISTER(LoseOnSquadDeath);
REGISTER(DebugWinLose);

namespace {

void Yellow(const std::string& text) { Log::Info(DebugUtils::AddColorTag(text, Colors::Yellow)); }

// The controller is taken from the member's own object, not from the player registry as in the
// point rules. A null member gives null, which callers skip.
Ref<BaseController> PlayerOf(const Ref<SquadMember>& member) {
    return member ? member->FindComponent<BaseController>() : nullptr;
}

} // namespace

void SquadListeningCondition::OnStart() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &SquadListeningCondition::ListeningStart);
        modes->onGameEnded.WaitEvent(this, &SquadListeningCondition::ListeningStop);
    }
}

void SquadListeningCondition::ListeningStart() {
    // The wait is taken off before the guard below, so it goes even when there is no squad manager
    // to listen to.
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &SquadListeningCondition::ListeningStart);
    const Ref<SquadManager> squads = MatchSquads();
    // The flag keeps a second start from subscribing to the same squads again.
    if (!squads || listening) return;
    listening = true;
    // Squads that exist already are taken on by hand; later ones come through SquadAdded, and
    // SquadRemoved drops those that go.
    for (const auto& [id, squad] : squads->Squads()) Listen(squad.get());
    squads->SquadAdded.Add(this, &SquadListeningCondition::Listen);
    squads->SquadRemoved.Add(this, &SquadListeningCondition::StopListen);
    // Comes last, when the subscriptions stand, because a rule may already report results from it.
    OnListeningStarted();
}

void SquadListeningCondition::ListeningStop() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &SquadListeningCondition::ListeningStop);
    const Ref<SquadManager> squads = MatchSquads();
    // Makes the stop repeatable: LoseOnSquadDeath calls it from OnEnd, and the end signal and
    // WhenDestroyed may call it as well, but only the first call after a start does the work.
    if (!squads || !listening) return;
    listening = false;
    for (const auto& [id, squad] : squads->Squads()) StopListen(squad.get());
    squads->SquadAdded.RemoveAll(this);
    squads->SquadRemoved.RemoveAll(this);
}

void SquadListeningCondition::Listen(Ref<Squad> squad) {
    Yellow(fmt::format("[{0}] Start listen squad [{1}]", Tag(), squad->Id()));
    squad->MemberLeaved.Add(this, &SquadListeningCondition::OnSquadChanged);
    squad->MemberDied.Add(this, &SquadListeningCondition::OnSquadChanged);
}

void SquadListeningCondition::StopListen(Ref<Squad> squad) {
    Yellow(fmt::format("[{0}] Stop listen squad [{1}]", Tag(), squad->Id()));
    squad->MemberLeaved.RemoveAll(this);
    squad->MemberDied.RemoveAll(this);
}

void SquadListeningCondition::WhenDestroyed() {
    // Destruction can come before either signal has fired, so both waits are taken off here and
    // not just in their handlers.
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &SquadListeningCondition::ListeningStart);
        modes->onGameEnded.StopWaitEvent(this, &SquadListeningCondition::ListeningStop);
    }
    ListeningStop();
}

// Which squad changed does not matter here: any change leads to a fresh count over all squads.
void WinOnLastAliveSquad::OnSquadChanged(Ref<Squad>, Ref<SquadMember>) {
    const Ref<SquadManager> squads = MatchSquads();
    if (!squads) return;
    Yellow("[WinOnLastAliveSquad] Start check win condition!");
    const int alive = squads->AliveSquadCount();
    if (alive > 1)
        return Yellow(fmt::format("[WinOnLastAliveSquad] Alive squads count [{0}] > 1! Skip checking", alive));
    if (alive == 0) return Yellow("[WinOnLastAliveSquad] No alive squad left!");
    for (const auto& [id, squad] : squads->Squads()) {
        if (!squad->IsAlive()) continue;
        Yellow(fmt::format("[WinOnLastAliveSquad] Win condition was met for squad [id: {0}]!", id));
        for (const Ref<SquadMember>& member : squad->membersList) {
            const Ref<BaseController> player = PlayerOf(member);
            if (!player) continue;
            Yellow(
                fmt::format("[WinOnLastAliveSquad] Win condition was met for player [netId: {0}]!", player->NetId()));
            WinConditionAfterFrame(player);
        }
        return;
    }
    // Reached only when the count allows a winner but no squad in the loop is alive.
    Log::Error("[WinOnLastAliveSquad] alive squad not founded!");
}

void LoseOnSquadDeath::OnSquadChanged(Ref<Squad> squad, Ref<SquadMember>) {
    Yellow("[LoseOnSquadDeath] Start check lose condition!");
    // With three members and one still standing, two deaths end here and only the third goes on to
    // the losses.
    if (!squad || squad->IsAlive()) return;
    Yellow(fmt::format("[LoseOnSquadDeath] Lose condition was met for squad [id: {0}]!", squad->Id()));
    for (const Ref<SquadMember>& member : squad->membersList) {
        const Ref<BaseController> player = PlayerOf(member);
        if (!player) continue;
        Yellow(fmt::format("[LoseOnSquadDeath] Lose condition was met for player [netId: {0}]!", player->NetId()));
        LoseConditionAfterFrame(player);
    }
}

// A squad with nobody standing as the match begins has lost: no death of its own is left to tell it so, and without
// its result the match would wait for it to its end.
void LoseOnSquadDeath::OnListeningStarted() {
    // Reuses the normal check, which drops squads that are still alive and does not read the
    // member, so null will do. Empty squads are left out, having nobody to receive a result.
    if (const Ref<SquadManager> squads = MatchSquads())
        for (const auto& [id, squad] : squads->Squads())
            if (!squad->membersList.empty()) OnSquadChanged(squad.get(), nullptr);
}

void DebugWinLose::Describe(Fields& f) {
    f("winKey", winKey);
    f("loseKey", loseKey);
}

Ref<BaseController> DebugWinLose::RandomUndecided() const {
    std::vector<Ref<BaseController>> undecided;
    // Without a game mode nobody can be known to have finished, so every registered player is a
    // candidate.
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players)
            if (player && (!gameMode || !gameMode->HasGameEnded(player))) undecided.push_back(player);
    return GetRandom(undecided);
}

void DebugWinLose::OnUpdate() {
    const auto report = [this](bool win) {
        const Ref<BaseController> player = RandomUndecided();
        if (!player) return Yellow("[DebugWinLose] no players founded!");
        Yellow(fmt::format("[DebugWinLose] send {0} to player [netId: {1}]", win ? "win" : "lose", player->NetId()));
        if (win)
            WinConditionAfterFrame(player);
        else
            LoseConditionAfterFrame(player);
    };
    // Each key is tested on its own, so one update can send both a win and a loss, each with its
    // own random draw.
    if (winKey.IsPressed()) report(true);
    if (loseKey.IsPressed()) report(false);
}

} // namespace Torvane
