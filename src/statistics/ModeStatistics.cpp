/*
 * Turns a game mode's events into places and a win or lose announcement for the local player or
 * squad. ModeStatistic takes five events from its game mode and passes each on to a virtual hook,
 * which the modes below fill in. At the start a mode lists its players or squads in a map, and at
 * a win or a loss it finds the local record there or in the shared squad registry and raises
 * GameModeWin or GameModeLose with it. The listed records point at live statistics, so counts made
 * during the match are there when places are worked out. Capture the point also sends the players'
 * records when the game has ended.
 */
#include "statistics/ModeStatistics.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Log.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "statistics/EndGameStatistic.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(BattleRoyaleStatistic);
REGISTER(TeamBattleRoyaleStatistic);
REGISTER(DeathmatchStatistic);
REGISTER(TeamDeathmatchStatistic);
REGISTER(CaptureThePointStatistic);

namespace {

// Gives -1 when there is no player manager or no local player, so callers can pass the result
// straight to a map lookup and test the record they get back.
int LocalNetId() {
    const Ref<PlayerManager> players = MatchPlayers();
    return players && players->LocalPlayer() ? players->LocalPlayer()->NetId() : -1;
}

// The players' statistics in the order of registration, up to the first that cannot be listed.
template <class Record> void ListPlayers(OrderedMap<int, Shared<Record>>& listed, const char* owner) {
    // Both warnings return from the whole function, not just from the current turn of the loop.
    // With players 3, 5 and 7 where 5 has no statistic, only 3 is listed.
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    for (const auto& [netId, player] : players->players) {
        if (listed.contains(netId)) return Log::Warning("Player [neidId: {0}] already listening in {1}!", netId, owner);
        const Shared<PlayerStatistic> statistic = player ? StatisticCollector::Of(player->Actor()) : nullptr;
        if (!statistic) return Log::Warning("Player [neidId: {0}] don't have statistic collect component!", netId);
        const auto record = MakeShared<Record>();
        // The record shares the collector's statistic instead of copying its numbers. Kills and
        // damage counted after this point are therefore seen when the mode ranks its players.
        record->playerStatistic = statistic;
        listed.try_emplace(netId, record);
    }
}

} // namespace

void ModeStatistic::Describe(Fields& f) { f("gameMode", gameMode); }

void ModeStatistic::OnValidate() {
    // The lookup only fills an empty reference, so a game mode that is already set is kept.
    if (!gameMode) gameMode = FindComponent<GameMode>();
}

// The subscriptions here must match the ones in WhenDestroyed one for one. An event added here
// alone would keep a handler bound to a destroyed component if it had not fired by then.
void ModeStatistic::WhenCreated() {
    if (!gameMode) return;
    gameMode->onGameStarted.WaitEvent(this, &ModeStatistic::Started);
    gameMode->onGameWin.WaitEvent(this, &ModeStatistic::Won);
    gameMode->onGameLose.WaitEvent(this, &ModeStatistic::Lost);
    gameMode->onPrepareForGameEnd.WaitEvent(this, &ModeStatistic::Preparing);
    gameMode->onGameEnded.WaitEvent(this, &ModeStatistic::Ended);
}

// Handlers that have already run took themselves off their event, so for them this is a second
// removal. It matters for the events that never came, for example when the component goes before
// the match ends.
void ModeStatistic::WhenDestroyed() {
    if (!gameMode) return;
    gameMode->onGameStarted.StopWaitEvent(this, &ModeStatistic::Started);
    gameMode->onGameWin.StopWaitEvent(this, &ModeStatistic::Won);
    gameMode->onGameLose.StopWaitEvent(this, &ModeStatistic::Lost);
    gameMode->onPrepareForGameEnd.StopWaitEvent(this, &ModeStatistic::Preparing);
    gameMode->onGameEnded.StopWaitEvent(this, &ModeStatistic::Ended);
}

// The handler leaves the event before the hook runs, so a repeated start does not list everyone
// again. The four handlers below follow the same order for the same reason.
void ModeStatistic::Started() {
    gameMode->onGameStarted.StopWaitEvent(this, &ModeStatistic::Started);
    StartCollectStatistic();
}

void ModeStatistic::Won() {
    gameMode->onGameWin.StopWaitEvent(this, &ModeStatistic::Won);
    OnGameWin();
}

void ModeStatistic::Lost() {
    gameMode->onGameLose.StopWaitEvent(this, &ModeStatistic::Lost);
    OnGameLose();
}

void ModeStatistic::Preparing() {
    gameMode->onPrepareForGameEnd.StopWaitEvent(this, &ModeStatistic::Preparing);
    OnPrepareForGameEnd();
}

void ModeStatistic::Ended() {
    gameMode->onGameEnded.StopWaitEvent(this, &ModeStatistic::Ended);
    StopCollectStatistic();
}

// The result is null when the local player was not listed, and the callers have to test for that.
Shared<PlayerBattleRoyaleStatistic> BattleRoyaleStatistic::LocalPlayerBattleRoyaleStatistic() const {
    return playersGameModeStartistic.ValueOr(LocalNetId());
}

void BattleRoyaleStatistic::StartCollectStatistic() { ListPlayers(playersGameModeStartistic, "BattleRoyaleStatistic"); }

void BattleRoyaleStatistic::OnGameWin() {
    // The place set here belongs to the local player alone, so a dedicated server has nothing to
    // do.
    if (ServerMode::IsDedicatedServer()) return;
    const Shared<PlayerBattleRoyaleStatistic> local = LocalPlayerBattleRoyaleStatistic();
    if (!local) return Log::Warning("[BattleRoyaleStatistic] the local player is not listed");
    local->place = 1;
    GameModeWin(local);
}

void BattleRoyaleStatistic::OnGameLose() {
    if (ServerMode::IsDedicatedServer()) return;
    const Shared<PlayerBattleRoyaleStatistic> local = LocalPlayerBattleRoyaleStatistic();
    if (!local) return Log::Warning("[BattleRoyaleStatistic] the local player is not listed");
    const Ref<PlayerManager> players = MatchPlayers();
    // The place is one behind all who are still alive: with 4 players counted alive, the loser
    // comes 5th. This relies on the count no longer including the local player when the event
    // arrives.
    local->place = (players ? players->AlivePlayersCount() : 0) + 1;
    GameModeLose(local);
}

// Null covers three cases alike: no squad manager, no local squad, and a local squad that was not
// listed.
Shared<SquadBattleRoyaleStatistic> TeamBattleRoyaleStatistic::LocalPlayerSquadBattleRoyaleStatistic() const {
    const Ref<SquadManager> squads = MatchSquads();
    const Ref<Squad> local = squads ? squads->LocalPlayerSquad() : nullptr;
    return local ? squadsGameModeStatistic.ValueOr(local->Id()) : nullptr;
}

void TeamBattleRoyaleStatistic::StartCollectStatistic() {
    const Ref<SquadManager> squads = MatchSquads();
    if (!squads) return;
    // Squads that exist already are listed by hand, and the subscription after the loop brings in
    // the later ones through the same method.
    for (const auto& [id, squad] : squads->Squads()) StartListenSquad(squad.get());
    squads->SquadAdded.Add(this, &TeamBattleRoyaleStatistic::StartListenSquad);
}

void TeamBattleRoyaleStatistic::StartListenSquad(Ref<Squad> squad) {
    if (!squad) return;
    // A squad that comes twice keeps its first record. The return skips just this squad, since
    // each call handles a single one.
    if (squadsGameModeStatistic.contains(squad->Id()))
        return Log::Warning("Squad [Id: {0}] already listening in {1}!", squad->Id(), "TeamBattleRoyaleStatistic");
    squadsGameModeStatistic.try_emplace(squad->Id(), MakeShared<SquadBattleRoyaleStatistic>(squad));
}

void TeamBattleRoyaleStatistic::StopCollectStatistic() {
    // Pairs with the subscription made in StartCollectStatistic, so squads added after the end of
    // the game are no longer listed.
    if (const Ref<SquadManager> squads = MatchSquads()) squads->SquadAdded.RemoveAll(this);
}

void TeamBattleRoyaleStatistic::OnGameWin() {
    const Shared<SquadBattleRoyaleStatistic> local = LocalPlayerSquadBattleRoyaleStatistic();
    if (!local) return Log::Warning("[TeamBattleRoyaleStatistic] the local squad is not listed");
    local->place = 1;
    GameModeWin(local);
}

void TeamBattleRoyaleStatistic::OnGameLose() {
    const Shared<SquadBattleRoyaleStatistic> local = LocalPlayerSquadBattleRoyaleStatistic();
    if (!local) return Log::Warning("[TeamBattleRoyaleStatistic] the local squad is not listed");
    const Ref<SquadManager> squads = MatchSquads();
    // Same rule as for single players, counted in squads: 3 squads still alive give 4th place. The
    // local squad must already be out of the count.
    local->place = (squads ? squads->AliveSquadCount() : 0) + 1;
    GameModeLose(local);
}

Shared<PlayerDeathmatchStatistic> DeathmatchStatistic::LocalPlayerDeathmatchStatistic() const {
    return playersGameModeStartistic.ValueOr(LocalNetId());
}

void DeathmatchStatistic::StartCollectStatistic() { ListPlayers(playersGameModeStartistic, "DeathmatchStatistic"); }

// Ranks all listed players, not just the local one, by sorting from worst to best and numbering
// from the back. Take kills 5, 2 and 2 with damage -300, -150 and -400. The order becomes 2 kills
// with 150, 2 kills with 400, 5 kills, and the places are 3, 2 and 1. The statistics are used
// without a null test because ListPlayers stores no record without one.
void DeathmatchStatistic::CalculatePlayerPlaces() {
    std::vector<Shared<PlayerDeathmatchStatistic>> records;
    for (const auto& [netId, record] : playersGameModeStartistic) records.push_back(record);
    std::ranges::stable_sort(records, [](const auto& a, const auto& b) {
        const PlayerStatistic &x = *a->playerStatistic, &y = *b->playerStatistic;
        if (x.kills != y.kills) return x.kills < y.kills;
        // Dealt damage is stored as a negative sum, so the sizes are compared. Without the
        // absolute value, the player who dealt less would rank higher.
        return std::abs(x.AllDamage()) < std::abs(y.AllDamage());
    });
    for (size_t i = 0; i < records.size(); ++i) {
        // Index 0 is the worst player and gets the number of players as its place, while the last
        // index gets 1. Full ties do not share a place: the stable sort leaves the one registered
        // first in front, with the worse place.
        records[i]->place = int(records.size() - i);
        const PlayerStatistic& statistic = *records[i]->playerStatistic;
        Log::Info("Player [{0}] place: {1}; kills: {2}; damage: {3};", statistic.ObjectName(), records[i]->place,
                  statistic.kills, statistic.AllDamage());
    }
}

void DeathmatchStatistic::OnGameWin() {
    // Places are worked out before the announcement, so listeners find them filled in. They are
    // set for everyone even if there is no local record to announce.
    CalculatePlayerPlaces();
    if (const Shared<PlayerDeathmatchStatistic> local = LocalPlayerDeathmatchStatistic()) GameModeWin(local);
}

void DeathmatchStatistic::OnGameLose() {
    CalculatePlayerPlaces();
    if (const Shared<PlayerDeathmatchStatistic> local = LocalPlayerDeathmatchStatistic()) GameModeLose(local);
}

// This mode keeps no list of its own and sets no place. It announces the squad's statistic from
// the match registry and stays silent when there is none.
void TeamDeathmatchStatistic::OnGameWin() {
    const Ref<CommonSquadStatistic> squads = MatchSquadStatistics();
    if (const Shared<SquadStatistic> local = squads ? squads->LocalPlayerSquadStatistic() : nullptr) GameModeWin(local);
}

void TeamDeathmatchStatistic::OnGameLose() {
    const Ref<CommonSquadStatistic> squads = MatchSquadStatistics();
    if (const Shared<SquadStatistic> local = squads ? squads->LocalPlayerSquadStatistic() : nullptr)
        GameModeLose(local);
}

// Takes the squads present at the start of the game and does not subscribe to later ones, so these
// are the squads that get ranked.
void CaptureThePointStatistic::StartCollectStatistic() {
    const Ref<SquadManager> squads = MatchSquads();
    if (!squads) return;
    for (const auto& [id, squad] : squads->Squads()) {
        if (squadsGameModeStatistic.contains(id))
            return Log::Warning("Squad [Id: {0}] already listening in {1}!", id, "CaptureThePointStatistic");
        squadsGameModeStatistic.try_emplace(id, MakeShared<SquadStatistic>(squad.get()));
    }
}

// Ranks squads by points, then by kills, worst first, and gives the place to each member. Squads
// with 200 points, 150 points and 9 kills, and 150 points and 4 kills come 1st, 2nd and 3rd. Runs
// while the game prepares to end, ahead of the sending in StopCollectStatistic.
void CaptureThePointStatistic::CalculatePlayerPlaces() {
    const Ref<CommonSquadStatistic> registry = MatchSquadStatistics();
    // A squad that the registry no longer lists ranks with the points that its own statistic holds.
    const auto pointsOf = [&](const SquadStatistic& own) {
        // Only the points are taken from the registry first. The kills that break a tie are read
        // from this mode's own squad statistics.
        const Shared<SquadStatistic> common = registry ? registry->Find(own.SquadId()) : nullptr;
        return common ? common->SquadPointsCount() : own.SquadPointsCount();
    };
    std::vector<Shared<SquadStatistic>> ranked;
    for (const auto& [id, squad] : squadsGameModeStatistic) ranked.push_back(squad);
    std::ranges::stable_sort(ranked, [&](const auto& a, const auto& b) {
        if (pointsOf(*a) != pointsOf(*b)) return pointsOf(*a) < pointsOf(*b);
        return a->SquadKills() < b->SquadKills();
    });
    for (size_t i = 0; i < ranked.size(); ++i)
        for (const auto& [netId, member] : ranked[i]->membersStatistic) member->place = uint8_t(ranked.size() - i);
}

void CaptureThePointStatistic::OnGameWin() {
    const Ref<CommonSquadStatistic> squads = MatchSquadStatistics();
    if (const Shared<SquadStatistic> local = squads ? squads->LocalPlayerSquadStatistic() : nullptr) GameModeWin(local);
}

void CaptureThePointStatistic::OnGameLose() {
    const Ref<CommonSquadStatistic> squads = MatchSquadStatistics();
    if (const Shared<SquadStatistic> local = squads ? squads->LocalPlayerSquadStatistic() : nullptr)
        GameModeLose(local);
}

void CaptureThePointStatistic::StopCollectStatistic() {
    // Just the side with execution permission sends, so that the other machines in the match do
    // not send the same records again.
    if (gameMode && gameMode->HasExecutionPermission()) CollectAndSendGameEndStatistics();
}

void CaptureThePointStatistic::CollectAndSendGameEndStatistics() {
    const Ref<CommonPlayerStatistic> players = MatchPlayerStatistics();
    const Ref<MasterServerClient> master = GameMaster();
    if (!players || !master) return Log::Warning("[Analitics] no statistics or master server to send them to");
    // The two lists run in parallel: the id at an index belongs to the text at the same index.
    // Anything that skips a player must therefore skip both, as the test for bots does before
    // either list grows.
    std::vector<int> ids;
    std::vector<EndGameStatisticJson> texts;
    for (const auto& [netId, statistic] : players->playersStatistic) {
        if (statistic->IsBot()) continue;
        const GameEndStatisticDataContainer record{master->Room().uid, PlayerStatisticDataContainer(*statistic)};
        const EndGameStatisticJson text = record.Json();
        // This id was copied when counting started, so it can still be read for a player whose
        // actor is gone. It is -1 if no network owner was found then.
        ids.push_back(statistic->PlayerNetIdOnMasterServer());
        texts.push_back(text);
        Log::Info("[Analitics] Player [netId: {0}] statistic: {1}", netId, text);
    }
    master->SendEndGameStatistic(ids, texts);
}

} // namespace Torvane
