/*
 * Keeps two registries for a match, one of players and one of squads, which subscribe when the
 * game starts and let go when it ends. The player registry relays the events of each player's
 * statistic. A squad's statistic listens to its members for kills, adds up their totals on request
 * and holds the squad's points itself. Entries stay after the end, so that results can still be
 * read. Handlers are registered under the object that receives them and have to come off before it
 * goes.
 */
#include "statistics/CommonStatistics.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Log.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"

#include <cmath>

namespace Torvane {

REGISTER(CommonPlayerStatistic);
REGISTER(CommonSquadStatistic);

// The id is taken once, with 0 for no squad, and a rebind does not touch it.
SquadStatistic::SquadStatistic(Ref<Squad> squad) : squad(squad), squadId(squad ? squad->Id() : 0) { Listen(squad); }

SquadStatistic::~SquadStatistic() {
    if (squad) {
        squad->MemberJoined.RemoveAll(this);
        squad->MemberLeaved.RemoveAll(this);
    }
    // Member statistics are shared with other holders and may live on, so they must not keep a
    // handler that points here.
    for (const auto& [netId, member] : membersStatistic) member->Kill.RemoveAll(this);
}

void SquadStatistic::Listen(Ref<Squad> target) {
    if (!target) return;
    // Members who are already in the squad raise no join event for this listener, so they are
    // taken up by hand before the events cover the later ones.
    for (const Ref<SquadMember>& member : target->membersList) StartListenMember(target, member);
    target->MemberJoined.Add(this, &SquadStatistic::StartListenMember);
    target->MemberLeaved.Add(this, &SquadStatistic::StopListenMember);
}

// Moves the statistic to a new object of the same squad. The points stay, while kills, damage and
// deaths are from then on summed over the new object's members.
void SquadStatistic::Rebind(Ref<Squad> newSquad) {
    if (newSquad == squad) return;
    if (squad) {
        squad->MemberJoined.RemoveAll(this);
        squad->MemberLeaved.RemoveAll(this);
    }
    for (const auto& [netId, member] : membersStatistic) member->Kill.RemoveAll(this);
    // StartListenMember turns away an id that it already holds. Without this reset a member of
    // both objects would have lost the handler above and not get it back.
    membersStatistic = {};
    squad = newSquad;
    Listen(newSquad);
}

void SquadStatistic::StartListenMember(Ref<Squad>, Ref<SquadMember> member) {
    if (!member) return;
    const int netId = member->NetId();
    // One entry and one handler for each net id: a second handler would pass on every kill of the
    // member twice.
    if (membersStatistic.contains(netId))
        return Log::Warning("Player [neidId: {0}] already listening in {1}!", netId, "SquadStatistic");
    const Shared<PlayerStatistic> statistic = StatisticCollector::Of(member->Actor());
    if (!statistic) return Log::Warning("Player [neidId: {0}] don't have statistic collect component!", netId);
    statistic->Kill.Add(this, &SquadStatistic::OnMemberKill);
    membersStatistic.try_emplace(netId, statistic);
}

void SquadStatistic::StopListenMember(Ref<Squad>, Ref<SquadMember> member) {
    if (!member) return;
    // A member who was never taken up, for want of a statistic, simply has nothing to undo.
    const Shared<PlayerStatistic> statistic = membersStatistic.ValueOr(member->NetId());
    if (!statistic) return;
    statistic->Kill.RemoveAll(this);
    membersStatistic.erase(member->NetId());
}

// Worked out from the present members at each call: kills of 3 and 2 give 5, and once the second
// member leaves, the sum is 3.
int SquadStatistic::SquadKills() const {
    int sum = 0;
    for (const auto& [netId, member] : membersStatistic) sum += member->kills;
    return sum;
}

float SquadStatistic::SquadDamage() const {
    float sum = 0;
    for (const auto& [netId, member] : membersStatistic) sum += member->AllDamage();
    return sum;
}

int SquadStatistic::SquadDeath() const {
    int sum = 0;
    for (const auto& [netId, member] : membersStatistic) sum += member->death;
    return sum;
}

void SquadStatistic::AddPoints(float value) {
    // An infinite or undefined amount would stay in the total for good, as no later change could
    // make it finite again.
    if (!std::isfinite(value)) return;
    pointsCount += value;
    OnPointsChanged(this);
}

void SquadStatistic::RemovePoint(float value) {
    if (!std::isfinite(value)) return;
    // The total has no lower bound: taking 5 from 3 leaves -2.
    pointsCount -= value;
    OnPointsChanged(this);
}

void CommonPlayerStatistic::WhenCreated() {
    if (BattleManager::instance) BattleManager::instance->commonPlayerStatistic = this;
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &CommonPlayerStatistic::StartCollect);
        modes->onGameEnded.WaitEvent(this, &CommonPlayerStatistic::StopCollect);
    }
}

void CommonPlayerStatistic::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &CommonPlayerStatistic::StartCollect);
        modes->onGameEnded.StopWaitEvent(this, &CommonPlayerStatistic::StopCollect);
    }
    StopCollect();
}

void CommonPlayerStatistic::StartCollect() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &CommonPlayerStatistic::StartCollect);
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players) StartListenPlayer(player);
}

void CommonPlayerStatistic::StopCollect() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &CommonPlayerStatistic::StopCollect);
    // Only the handlers go; the entries stay in the map and keep their totals readable.
    for (const auto& [netId, statistic] : playersStatistic) Detach(*statistic);
}

void CommonPlayerStatistic::StartListenPlayer(Ref<BaseController> player) {
    if (!player) return;
    const int netId = player->NetId();
    // The first statistic found for a net id is kept, and a repeated call changes nothing but the
    // log.
    if (playersStatistic.contains(netId)) return Log::Warning("Player [neidId: {0}] already listening!", netId);
    const Shared<PlayerStatistic> statistic = StatisticCollector::Of(player->Actor());
    if (!statistic) return Log::Warning("Player [neidId: {0}] dont have statistic collect component!", netId);
    Attach(*statistic);
    playersStatistic.try_emplace(netId, statistic);
}

// The registry relays through handlers of its own, so that whoever subscribes to it later hears every player.
void CommonPlayerStatistic::Attach(PlayerStatistic& statistic) {
    // Starting from a clean slate keeps each event from being relayed twice when a statistic is
    // attached again.
    Detach(statistic);
    statistic.KnockedOut.Add(this, [this](Ref<PlayerStatistic> s, Ref<Health> t) { KnockedOut(s, t); });
    statistic.Kill.Add(this, [this](Ref<PlayerStatistic> s, Ref<Health> t) { Kill(s, t); });
    statistic.Assist.Add(this, [this](Ref<PlayerStatistic> s, Ref<Health> t) { Assist(s, t); });
    statistic.PointCountChanged.Add(this, [this](Ref<PlayerStatistic> s, float total) { PointCountChanged(s, total); });
    statistic.Death.Add(this, [this](Ref<PlayerStatistic> s, ImpactSourceRef source) { Death(s, source); });
    statistic.KnockedOutBy.Add(this,
                               [this](Ref<PlayerStatistic> s, ImpactSourceRef source) { KnockedOutBy(s, source); });
    statistic.DealImpact.Add(
        this, [this](Ref<PlayerStatistic> s, Ref<Health> t, const Impact& i, float v) { DealImpact(s, t, i, v); });
    statistic.ReceiveImpact.Add(
        this, [this](Ref<PlayerStatistic> s, Ref<Health> t, const Impact& i, float v) { ReceiveImpact(s, t, i, v); });
}

// This list has to match the one in Attach: an event missing here would go on calling the registry
// after the collection has stopped.
void CommonPlayerStatistic::Detach(PlayerStatistic& statistic) {
    statistic.KnockedOut.RemoveAll(this);
    statistic.Kill.RemoveAll(this);
    statistic.Assist.RemoveAll(this);
    statistic.PointCountChanged.RemoveAll(this);
    statistic.Death.RemoveAll(this);
    statistic.KnockedOutBy.RemoveAll(this);
    statistic.DealImpact.RemoveAll(this);
    statistic.ReceiveImpact.RemoveAll(this);
}

Shared<PlayerStatistic> CommonPlayerStatistic::LocalPlayerStatistic() const {
    const Ref<PlayerController> local = MatchLocalPlayer();
    // Null comes back both without a local player and for one who was not registered, so callers
    // have to check.
    const Shared<PlayerStatistic> found = local ? Find(local->NetId()) : nullptr;
    if (!found) Log::Warning("LocalPlayer statistic not founded!");
    return found;
}

void CommonSquadStatistic::WhenCreated() {
    if (BattleManager::instance) BattleManager::instance->commonSquadStatistic = this;
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &CommonSquadStatistic::StartCollect);
        modes->onGameEnded.WaitEvent(this, &CommonSquadStatistic::StopCollect);
    }
}

void CommonSquadStatistic::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &CommonSquadStatistic::StartCollect);
        modes->onGameEnded.StopWaitEvent(this, &CommonSquadStatistic::StopCollect);
    }
    StopCollect();
    // StopCollect lets the entries stand, so they are dropped here, which also runs the cleanup of
    // statistics that nobody else holds.
    squadsStatistic = {};
}

void CommonSquadStatistic::StartCollect() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &CommonSquadStatistic::StartCollect);
    // A second start would add the squad handlers again and report each new squad twice.
    if (collecting) return;
    collecting = true;
    const Ref<SquadManager> squads = MatchSquads();
    if (!squads) return;
    // Squads that exist already are taken up first; the two events below cover those that come and
    // go during the match.
    for (const auto& [id, squad] : squads->Squads()) StartListenSquad(squad.get());
    squads->SquadAdded.Add(this, &CommonSquadStatistic::StartListenSquad);
    squads->SquadRemoved.Add(this, &CommonSquadStatistic::StopListenSquad);
}

void CommonSquadStatistic::StopCollect() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &CommonSquadStatistic::StopCollect);
    // A stop without a start ends here and does not mark the game as ended.
    if (!collecting) return;
    collecting = false;
    // This has to be set before the loop below, because StopListenSquad reads it: while it is
    // false each squad would be erased along with its final points.
    isGameEnded = true;
    const Ref<SquadManager> squads = MatchSquads();
    if (!squads) return;
    squads->SquadAdded.RemoveAll(this);
    squads->SquadRemoved.RemoveAll(this);
    for (const auto& [id, squad] : squads->Squads()) StopListenSquad(squad.get());
}

void CommonSquadStatistic::StartListenSquad(Ref<Squad> squad) {
    if (!squad) return;
    // The relays sit on the statistic and not on the squad, so after a rebind they go on working
    // and need no new subscription.
    if (const Shared<SquadStatistic> known = Find(squad->Id())) {
        // The same id in a new object is the same squad: it keeps its points.
        if (known->squad != squad) return known->Rebind(squad);
        return Log::Warning("Squad [id: {0}] already listening!", squad->Id());
    }
    const Shared<SquadStatistic> statistic = MakeShared<SquadStatistic>(squad);
    statistic->Kill.Add(this, &CommonSquadStatistic::RelayKill);
    statistic->OnPointsChanged.Add(this, &CommonSquadStatistic::RelayPoints);
    squadsStatistic.try_emplace(squad->Id(), statistic);
}

void CommonSquadStatistic::StopListenSquad(Ref<Squad> squad) {
    if (!squad) return;
    const Shared<SquadStatistic> statistic = Find(squad->Id());
    // The object is compared as well as the id. Once a statistic is rebound, a late removal of the
    // old object must not take away the entry that now serves the new one.
    if (!statistic || statistic->squad != squad) return;
    statistic->Kill.RemoveAll(this);
    statistic->OnPointsChanged.RemoveAll(this);
    // During the match a removed squad disappears together with its points, and the remembered
    // enemy is cleared if it was that squad, so the next request searches again.
    if (!isGameEnded) {
        squadsStatistic.erase(squad->Id());
        if (enemySquadStatistic == statistic) enemySquadStatistic = nullptr;
    }
}

Shared<SquadStatistic> CommonSquadStatistic::LocalPlayerSquadStatistic() const {
    const Ref<SquadManager> squads = MatchSquads();
    const Ref<SquadMember> member = squads ? squads->LocalPlayerSquadMember() : nullptr;
    // Each step may come up empty: no manager, no member, or a member outside a squad all end in
    // null and the warning.
    const Ref<Squad> squad = member && member->IsInSquad() ? member->GetSquad() : nullptr;
    const Shared<SquadStatistic> found = squad ? Find(squad->Id()) : nullptr;
    if (!found) Log::Warning("Local player not is squad! Local player squad statistic is not accessible!");
    return found;
}

Shared<SquadStatistic> CommonSquadStatistic::EnemySquadStatistic() {
    // The answer is remembered, so with several other squads the callers keep getting the same one
    // until it is removed.
    if (enemySquadStatistic) return enemySquadStatistic;
    const Ref<SquadManager> squads = MatchSquads();
    const Ref<SquadMember> member = squads ? squads->LocalPlayerSquadMember() : nullptr;
    const Ref<Squad> local = member && member->IsInSquad() ? member->GetSquad() : nullptr;
    // The first entry with another id is taken: with squads 1 and 2 and the local player in 2,
    // that is 1.
    for (const auto& [id, statistic] : squadsStatistic)
        if (!local || id != local->Id()) return enemySquadStatistic = statistic;
    return nullptr;
}

} // namespace Torvane
