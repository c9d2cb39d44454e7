/*
 * Turns kills, assists and events at capturable points into efficiency points for players. A
 * component on the player's actor listens to that player's PlayerStatistic and Health, works out
 * the award and books it through AddEfficiencyPoints, which keeps a fractional total and adds the
 * whole part to the statistic. The game mode component holds those player components by net id
 * from the game start on. Its derived class pays players who stand on a point through the same
 * AddEfficiencyPoints. WhenStarted has to run before the first kill, since it loads the pattern
 * and adds the listeners.
 */
#include "statistics/EfficiencyStatistic.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/capture/CapturablePoint.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "statistics/PlayerStatistic.h"

#include <charconv>
#include <cmath>

namespace Torvane {

REGISTER(PlayerEfficiencyStatistic);
REGISTER(GameModeEfficiencyStatistic);
REGISTER(CaptureThePointEfficiencyStatisticModule);

void PlayerEfficiencyStatistic::Describe(Fields& f) {
    f("pointsBaseValue", pointsBaseValue);
    f("delayBetweenKills", delayBetweenKills);
    f("maxMultipleKill", maxMultipleKill);
    f("multipleKillAdditionalPointsPattern", multipleKillAdditionalPointsPattern);
    f("killStreakStart", killStreakStart);
    f("killStreakCoefficient", killStreakCoefficient);
    f("killAfterDeathDelay", killAfterDeathDelay);
    f("killAfterDeathCoefficient", killAfterDeathCoefficient);
    f("assistCoefficient", assistCoefficient);
    f("criticalAssistCoefficient", criticalAssistCoefficient);
}

// The pattern is parsed once here, so a later change of that setting has no effect until
// LoadPattern is called again, while the other settings are read at each award. Without a
// PlayerStatistic no kill or assist arrives, but points can still be added from outside.
void PlayerEfficiencyStatistic::WhenStarted() {
    LoadPattern(multipleKillAdditionalPointsPattern);
    playerStatistic = StatisticCollector::Of(Actor());
    playerHealth = GetActorComponent<Health>();
    if (playerStatistic) {
        playerStatistic->Kill.Add(this, &PlayerEfficiencyStatistic::CountPointsOnKill);
        playerStatistic->Assist.Add(this, &PlayerEfficiencyStatistic::CountPointsOnAssist);
        playerStatistic->CriticalAssist.Add(this, &PlayerEfficiencyStatistic::CountPointsOnCriticalAssist);
    }
    if (playerHealth) playerHealth->Died.Add(this, &PlayerEfficiencyStatistic::OnDeath);
}

void PlayerEfficiencyStatistic::WhenDestroyed() {
    if (playerStatistic) {
        playerStatistic->Kill.RemoveAll(this);
        playerStatistic->Assist.RemoveAll(this);
        playerStatistic->CriticalAssist.RemoveAll(this);
    }
    if (playerHealth) playerHealth->Died.RemoveAll(this);
}

// Seconds of the game session. Without a game mode manager the result is 0, so the difference of
// two such times is 0 as well and kills count as close together.
float PlayerEfficiencyStatistic::MatchTime() {
    const Ref<GameModeManager> modes = MatchModes();
    return modes ? float(std::chrono::duration<double>(modes->GameSessionTime()).count()) : 0;
}

void PlayerEfficiencyStatistic::AddEfficiencyPoints(float value) {
    // A NaN or infinite award is dropped, because one would spoil the running total for good.
    if (!std::isfinite(value)) return;
    points += value;
    // Truncated per award, so the two totals drift apart: two assists of 2.4 make points 4.8 but
    // efficiency 4.
    if (playerStatistic) playerStatistic->efficiency += int(std::trunc(value));
}

void PlayerEfficiencyStatistic::LoadPattern(const std::string& text) {
    killStreakAdditionalPoints.clear();
    if (text.empty()) return;
    for (const std::string& part : Strings::Split(text, '/')) {
        const std::string trimmed(Strings::Trim(part));
        float value = 0;
        const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
        // The whole trimmed part has to be a finite number: 0.5x stops early, and inf parses but
        // is not finite. A bad part still takes its slot with 0, which keeps the later entries at
        // their index.
        if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) {
            Log::Warning("[PlayerEfficiencyStatistic] kill pattern part [{0}] is no number", part);
            value = 0;
        }
        killStreakAdditionalPoints.push_back(value);
    }
}

float PlayerEfficiencyStatistic::PatternAt(int index) const {
    return index >= 0 && index < int(killStreakAdditionalPoints.size()) ? killStreakAdditionalPoints[index] : 0;
}

// Ends both counts, so the next kill is a single one even if it falls within delayBetweenKills of
// the last.
void PlayerEfficiencyStatistic::OnDeath(Ref<Health>, ImpactSourceRef) {
    currentMultipleKill = 0;
    killStreak = 0;
    lastDeathTime = MatchTime();
}

// OnKill, OnKillStreak and OnKillAfterDeath fire before the award is booked, so their listeners
// still read the old points. The two assist handlers book first and fire afterwards.
void PlayerEfficiencyStatistic::CountPointsOnKill(Ref<PlayerStatistic> statistic, Ref<Health>) {
    const float now = MatchTime(), base = PointsBaseValue();
    float award = 0;
    // With the defaults, a kill scored while dead pays 12 * 0.2 = 2.4 up to and including one
    // second after the death, and 0 later. It returns before the counters, so it neither extends a
    // series nor a streak.
    if (playerHealth && playerHealth->IsDead()) {
        if (now - lastDeathTime <= killAfterDeathDelay) {
            award = base * killAfterDeathCoefficient;
            OnKillAfterDeath(award);
        }
        return AddEfficiencyPoints(award);
    }
    int multiple = 1;
    // The gap must be shorter than the delay: with 7, a kill after 6.9 seconds continues the
    // series and one after exactly 7 starts again at 1. The inner max keeps the upper bound at 1
    // or more, since std::clamp is undefined when it lies below the lower one.
    if (statistic && statistic->kills != 0 && now - lastKillTime < delayBetweenKills)
        multiple = std::clamp(currentMultipleKill + 1, 1, std::max(1, int(maxMultipleKill)));
    currentMultipleKill = multiple;
    lastKillTime = now;
    // The pattern is cumulative, so a kill is paid the step from the entry before. With
    // 0/0.5/1/2/4 and base 12, kills one to five pay 12, 18, 18, 24 and 36; a sixth is still
    // counted as five and pays 36 again.
    const float multipleAward =
        multiple == 1 ? base * (1 + PatternAt(0)) : base * (1 + PatternAt(multiple - 1) - PatternAt(multiple - 2));
    OnKill(multiple, multipleAward);
    award += multipleAward;
    // Counted before the test, so with a start of 3 the third kill already pays 12 + 0.5 * 12 * 3
    // = 30 on top of its multiple award, and the fourth 36. Unlike the multiple kill, a streak has
    // no time limit.
    ++killStreak;
    if (IsKillStreak()) {
        const float streakAward = base + killStreakCoefficient * base * float(killStreak);
        OnKillStreak(streakAward);
        award += streakAward;
    }
    AddEfficiencyPoints(award);
}

void PlayerEfficiencyStatistic::CountPointsOnAssist(Ref<PlayerStatistic>, Ref<Health>) {
    const float award = assistCoefficient * PointsBaseValue();
    AddEfficiencyPoints(award);
    OnAssist(award);
}

void PlayerEfficiencyStatistic::CountPointsOnCriticalAssist(Ref<PlayerStatistic>, Ref<Health>) {
    const float award = criticalAssistCoefficient * PointsBaseValue();
    AddEfficiencyPoints(award);
    OnCriticalAssist(award);
}

void GameModeEfficiencyStatistic::Describe(Fields& f) { f("isActive", isActive); }

void GameModeEfficiencyStatistic::WhenCreated() {
    // Kept as a copy, so that WhenDestroyed undoes what was set up here even if the setting
    // changes in between.
    active = isActive;
    if (!active) return;
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &GameModeEfficiencyStatistic::StartCollect);
        modes->onGameWin.WaitEvent(this, &GameModeEfficiencyStatistic::StopCollect);
        modes->onGameLose.WaitEvent(this, &GameModeEfficiencyStatistic::StopCollect);
    }
}

void GameModeEfficiencyStatistic::WhenDestroyed() {
    if (!active) return;
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &GameModeEfficiencyStatistic::StartCollect);
        modes->onGameWin.StopWaitEvent(this, &GameModeEfficiencyStatistic::StopCollect);
        modes->onGameLose.StopWaitEvent(this, &GameModeEfficiencyStatistic::StopCollect);
    }
    // The call is virtual, so a derived class also drops its own listeners here.
    StopCollect();
}

// Takes the players known to the manager at this moment; a later one is listed only once
// StartListenPlayer is called for them.
void GameModeEfficiencyStatistic::StartCollect() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &GameModeEfficiencyStatistic::StartCollect);
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players) StartListenPlayer(player);
}

void GameModeEfficiencyStatistic::StopCollect() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameWin.StopWaitEvent(this, &GameModeEfficiencyStatistic::StopCollect);
        modes->onGameLose.StopWaitEvent(this, &GameModeEfficiencyStatistic::StopCollect);
    }
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players) StopListenPlayer(player);
}

void GameModeEfficiencyStatistic::StartListenPlayer(Ref<BaseController> player) {
    if (!player) return;
    const int netId = player->NetId();
    if (playersEfficiencyStatistic.contains(netId))
        return Log::Warning("Player [netId: {0}] already listening!", netId);
    const Ref<PlayerEfficiencyStatistic> efficiency = player->GetActorComponent<PlayerEfficiencyStatistic>();
    if (!efficiency) return Log::Warning("Player [netId: {0}] don`t have statistic collect component!", netId);
    playersEfficiencyStatistic.try_emplace(netId, efficiency);
}

void CaptureThePointEfficiencyStatisticModule::Describe(Fields& f) {
    GameModeEfficiencyStatistic::Describe(f);
    f("capturePointCoefficient", capturePointCoefficient);
    f("neutralizePointCoefficient", neutralizePointCoefficient);
    f("capturablePointsManager", capturablePointsManager);
}

void CaptureThePointEfficiencyStatisticModule::OnValidate() {
    // An assigned manager is kept; the search just fills an empty field.
    if (!capturablePointsManager) capturablePointsManager = FindComponent<CapturablePointsManager>();
}

void CaptureThePointEfficiencyStatisticModule::StartCollect() {
    GameModeEfficiencyStatistic::StartCollect();
    // Without a manager the players are still listed, but point rewards drop out.
    if (!capturablePointsManager) return;
    for (const Ref<CapturablePoint>& point : capturablePointsManager->capturableFlags) {
        if (!point) continue;
        point->OnSquadOwnerChanged.Add(this, &CaptureThePointEfficiencyStatisticModule::PointCapture);
        point->OnSquadLostOwnership.Add(this, &CaptureThePointEfficiencyStatisticModule::PointNeutralize);
    }
}

void CaptureThePointEfficiencyStatisticModule::StopCollect() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameWin.StopWaitEvent(this, &CaptureThePointEfficiencyStatisticModule::StopCollect);
        modes->onGameLose.StopWaitEvent(this, &CaptureThePointEfficiencyStatisticModule::StopCollect);
    }
    if (capturablePointsManager)
        for (const Ref<CapturablePoint>& point : capturablePointsManager->capturableFlags)
            if (point) {
                point->OnSquadOwnerChanged.RemoveAll(this);
                point->OnSquadLostOwnership.RemoveAll(this);
            }
    for (const auto& [netId, efficiency] : playersEfficiencyStatistic) {
        if (!efficiency) continue;
        const Shared<PlayerStatistic> statistic = efficiency->Statistic();
        Log::Info(DebugUtils::AddColorTag(
            fmt::format("{0} has points {1}", statistic ? statistic->NickName() : "", efficiency->points),
            Colors::Cyan));
    }
}

// Pays the players standing on the point: members of the squad when ofSquad is true, players of
// other squads when it is false. With base 12 and the default coefficients, a capture pays 12 and
// a neutralisation 24 per player. A null squad pays nobody. The base value is the player's own,
// and points are booked before the event fires.
void CaptureThePointEfficiencyStatisticModule::Award(Ref<CapturablePoint> point, Ref<Squad> squad, bool ofSquad,
                                                     float coefficient, Event<int, float>& event) {
    if (!point || !squad) return;
    for (const Ref<PlayerController>& player : point->CurrentPlayersOnPoint()) {
        if (!player || !player->squadMember) continue;
        const Ref<Squad> own = player->squadMember->IsInSquad() ? player->squadMember->GetSquad() : nullptr;
        // Only players of a real squad take part in a point's fortunes.
        if (!own || (own == squad) != ofSquad) continue;
        const Ref<PlayerEfficiencyStatistic> efficiency = player->GetActorComponent<PlayerEfficiencyStatistic>();
        if (!efficiency) continue;
        const float award = efficiency->PointsBaseValue() * coefficient;
        efficiency->AddEfficiencyPoints(award);
        event(player->NetId(), award);
    }
}

void CaptureThePointEfficiencyStatisticModule::PointCapture(Ref<Squad> squad, Ref<CapturablePoint> point) {
    Award(point, squad, true, capturePointCoefficient, OnCapture);
}

void CaptureThePointEfficiencyStatisticModule::PointNeutralize(Ref<Squad> squad, Ref<CapturablePoint> point) {
    // The squad passed in is the one left out here; its opponents on the point get the award.
    Award(point, squad, false, neutralizePointCoefficient, OnNeutralize);
}

} // namespace Torvane
