/*
 * Decides a match by points. Two rules listen to point changes and decide once a player or squad
 * reaches the limit; two others wait until the match time has passed and then pick the leader from
 * the statistics. On either path the winners are reported first, and LoseAllBut then gives the
 * remaining registered players a loss, so one decision brings a result for everybody. The decided
 * flag, cleared in OnStart, is set before the results go out and keeps a rule from deciding twice.
 */
#include "match/conditions/PointConditions.h"

#include "actors/BaseController.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "statistics/CommonStatistics.h"

#include <cmath>

namespace Torvane {

REGISTER(WinLoseOnPlayerPointCountReach);
REGISTER(WinLoseOnSquadPointCountReach);
REGISTER(WinLoseOnTimeoutPlayerPointCountReach);
REGISTER(WinLoseOnTimeoutSquadPointCountReach);

namespace {

void LogPointRule(const std::string& text) { Log::Info(DebugUtils::AddColorTag(text, Colors::Yellow)); }

// The registered players of a squad, members who left the match excepted.
std::vector<Ref<BaseController>> MembersOf(const SquadStatistic& statistic) {
    std::vector<Ref<BaseController>> members;
    // Without a squad the list is empty: WinSquad then reports no winner, and LoseAllBut counts
    // every registered player as a loser.
    if (!statistic.squad) return members;
    const Ref<PlayerManager> players = MatchPlayers();
    for (const Ref<SquadMember>& member : statistic.squad->membersList)
        if (member && players)
            if (const Ref<BaseController> player = players->players.ValueOr(member->NetId())) members.push_back(player);
    return members;
}

// Every registered player who is not among the winners loses, so that a squadless player or one who joined late
// also gets a result and the match can end.
void LoseAllBut(GameModeCondition& condition, const std::vector<Ref<BaseController>>& winners, const char* tag) {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    for (const auto& [netId, player] : players->players) {
        // Winners are matched by reference to the controller, so the list must hold the registered
        // controllers themselves, as both ways of filling it through the player registry ensure.
        if (!player || std::ranges::find(winners, player) != winners.end()) continue;
        LogPointRule(fmt::format("[{0}] Lose condition was met for player [netId: {1}]!", tag, netId));
        condition.LoseConditionAfterFrame(player);
    }
}

void WinSquad(GameModeCondition& condition, const SquadStatistic& winner, const char* tag) {
    LogPointRule(fmt::format("[{0}] Win condition was met for squad [id: {1}]!", tag, winner.SquadId()));
    const std::vector<Ref<BaseController>> winners = MembersOf(winner);
    for (const Ref<BaseController>& player : winners) {
        LogPointRule(fmt::format("[{0}] Win condition was met for player [netId: {1}]!", tag, player->NetId()));
        condition.WinConditionAfterFrame(player);
    }
    // This pass only logs the losing squads. The losses themselves are handed out player by player
    // in LoseAllBut, which also reaches players without a squad.
    if (const Ref<CommonSquadStatistic> squads = MatchSquadStatistics())
        for (const auto& [id, statistic] : squads->squadsStatistic)
            if (id != winner.SquadId())
                LogPointRule(fmt::format("[{0}] Lose condition was met for squad [id: {1}]", tag, id));
    LoseAllBut(condition, winners, tag);
}

// The first statistic with the most points; equal points go to the greater damage, then to the earlier one.
template <class Map, class Points, class Damage> auto FindLeader(const Map& map, Points points, Damage damage) {
    // Starts out null, so an empty map returns null, which both callers treat as having no leader.
    typename Map::mapped_type leader;
    for (const auto& [id, statistic] : map) {
        // Both comparisons are strict, so a full tie keeps the entry met first in the map's order.
        // Damage is compared without its sign. Take A with 10 points and 300 damage, B with 10 and
        // -450, C with 8 and 900: B replaces A because 450 exceeds 300, and C fails on points
        // before its damage is looked at.
        if (!leader || points(*statistic) > points(*leader) ||
            (points(*statistic) == points(*leader) && std::abs(damage(*statistic)) > std::abs(damage(*leader))))
            leader = statistic;
    }
    return leader;
}

} // namespace

void WinLoseOnPlayerPointCountReach::Describe(Fields& f) { f("pointCountLimit", pointCountLimit); }

void WinLoseOnPlayerPointCountReach::OnStart() {
    // Clears the decided flag before subscribing, so that no point change meets the flag of an
    // earlier run.
    DecidingCondition::OnStart();
    if (const Ref<CommonPlayerStatistic> statistics = MatchPlayerStatistics())
        statistics->PointCountChanged.Add(this, &WinLoseOnPlayerPointCountReach::OnPointCountChanged);
}

void WinLoseOnPlayerPointCountReach::OnEnd() {
    if (const Ref<CommonPlayerStatistic> statistics = MatchPlayerStatistics())
        statistics->PointCountChanged.RemoveAll(this);
}

void WinLoseOnPlayerPointCountReach::OnPointCountChanged(Ref<PlayerStatistic> statistic, float) {
    // Points may go on changing after the decision; those calls end here.
    if (!statistic || decided) return;
    const char* tag = "WinLoseOnPlayerPointCountReach";
    LogPointRule(fmt::format("[{0}] Start check win condition for player [netId: {1}]!", tag, statistic->NetId()));
    // The limit itself is enough: with a limit of 10, 9.5 points fall short and 10 decide.
    if (statistic->pointsCount < float(pointCountLimit))
        return LogPointRule(fmt::format("[{0}] Player [netId: {1}] not reach points count!", tag, statistic->NetId()));
    decided = true;
    const Ref<PlayerManager> players = MatchPlayers();
    // The one who reached the limit may no longer be registered. The winner is then null, the list
    // stays empty and all registered players lose, yet the match still counts as decided.
    const Ref<BaseController> winner = players ? players->players.ValueOr(statistic->NetId()) : nullptr;
    std::vector<Ref<BaseController>> winners;
    if (winner) {
        LogPointRule(fmt::format("[{0}] Win condition was met for player [netId: {1}]!", tag, statistic->NetId()));
        WinConditionAfterFrame(winner);
        winners.push_back(winner);
    }
    LoseAllBut(*this, winners, tag);
}

void WinLoseOnSquadPointCountReach::Describe(Fields& f) { f("pointsCountLimit", pointsCountLimit); }

void WinLoseOnSquadPointCountReach::OnStart() {
    DecidingCondition::OnStart();
    if (const Ref<CommonSquadStatistic> statistics = MatchSquadStatistics())
        statistics->OnPointsChanged.Add(this, &WinLoseOnSquadPointCountReach::OnPointsChanged);
}

void WinLoseOnSquadPointCountReach::OnEnd() {
    if (const Ref<CommonSquadStatistic> statistics = MatchSquadStatistics())
        statistics->OnPointsChanged.RemoveAll(this);
}

void WinLoseOnSquadPointCountReach::OnPointsChanged(Ref<SquadStatistic> statistic) {
    if (!statistic || decided) return;
    const char* tag = "WinLoseOnSquadPointCountReach";
    LogPointRule(fmt::format("[{0}] Start check win/lose condition for squad [id: {1}]!", tag, statistic->SquadId()));
    // Reaching the limit exactly decides here too. The count compared is that of the whole squad,
    // so its members reach the limit together.
    if (statistic->SquadPointsCount() < float(pointsCountLimit))
        return LogPointRule(fmt::format("[{0}] Squad [id: {1}] not reach points count!", tag, statistic->SquadId()));
    decided = true;
    WinSquad(*this, *statistic, tag);
}

void TimeoutCondition::Describe(Fields& f) { f("maxGameTime", maxGameTime); }

TimeSpan TimeoutCondition::GameTimeLeft() const {
    const TimeSpan played = gameMode ? gameMode->GameSessionTime() : TimeSpan();
    // The cast to whole seconds drops the fraction of the limit before the played time is taken
    // off: a limit of 90.7 with 30 seconds played leaves 60. Without a game mode the played time
    // is zero and the full limit comes back.
    return std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(int64_t(float(maxGameTime)))) - played;
}

void TimeoutCondition::OnUpdate() {
    if (decided || !gameMode || !gameMode->IsInGame()) return;
    // Compared strictly and with fractions kept: at a limit of 600, exactly 600 seconds do not
    // decide yet, but 600.1 do. Decide sets the flag itself, and only once it has found a leader.
    if (std::chrono::duration<double>(gameMode->GameSessionTime()).count() > double(float(maxGameTime))) Decide();
}

void WinLoseOnTimeoutPlayerPointCountReach::Decide() {
    const char* tag = "WinLoseOnTimeoutPlayerPointCountReach";
    LogPointRule(fmt::format("[{0}] Start check win/lose condition!", tag));
    const Ref<CommonPlayerStatistic> statistics = MatchPlayerStatistics();
    // Only a warning: the empty case runs on, FindLeader yields null and the error below ends the
    // attempt.
    if (!statistics || statistics->playersStatistic.empty()) Log::Warning("[{0}] Players statistic count == 0!", tag);
    const Shared<PlayerStatistic> leader =
        statistics ? FindLeader(
                         statistics->playersStatistic, [](const PlayerStatistic& s) { return s.pointsCount; },
                         [](const PlayerStatistic& s) { return s.AllDamage(); })
                   : nullptr;
    // The flag is still false here, so the next update in a running game tries again.
    if (!leader) return Log::Error("[{0}] Leader not founded!", tag);
    decided = true;
    const Ref<PlayerManager> players = MatchPlayers();
    std::vector<Ref<BaseController>> winners;
    // The statistics can name a leader who is no longer registered. Nobody wins then, and
    // LoseAllBut gives each registered player a loss.
    if (const Ref<BaseController> winner = players ? players->players.ValueOr(leader->NetId()) : nullptr) {
        LogPointRule(fmt::format("[{0}] Win condition was met for player [netId: {1}]!", tag, leader->NetId()));
        WinConditionAfterFrame(winner);
        winners.push_back(winner);
    }
    LoseAllBut(*this, winners, tag);
}

void WinLoseOnTimeoutSquadPointCountReach::Decide() {
    const char* tag = "WinLoseOnTimeoutSquadPointCountReach";
    LogPointRule(fmt::format("[{0}] Start check win/lose condition!", tag));
    const Ref<CommonSquadStatistic> statistics = MatchSquadStatistics();
    if (!statistics || statistics->squadsStatistic.empty())
        Log::Warning("Squads statistic count == 0! Can't find leader!");
    const Shared<SquadStatistic> leader =
        statistics ? FindLeader(
                         statistics->squadsStatistic, [](const SquadStatistic& s) { return s.SquadPointsCount(); },
                         [](const SquadStatistic& s) { return s.SquadDamage(); })
                   : nullptr;
    // As in the player rule, leaving before the flag is set lets a later update try again.
    if (!leader) return Log::Error("[{0}] Leader squad not founded!", tag);
    decided = true;
    WinSquad(*this, *leader, tag);
}

} // namespace Torvane
