/*
 * Drives three match readouts that take their data from the match hubs. The clock is recomputed
 * from the game mode at each update, while the kill counter changes only on events from the
 * statistic it is linked to. The end-of-match timer combines both: its points warning is started
 * by an event, the other two by the time left, and its Update counts down and hides all three. It
 * stays idle until the game mode exists and is found to have a timeout condition.
 */
#include "ui/hud/match/MatchFlowViews.h"

#include "engine/scene/Time.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/conditions/PointConditions.h"
#include "match/modes/GameModeManager.h"
#include "statistics/CommonStatistics.h"
#include "ui/hud/parts/TextSizeUpdateController.h"

#include <cmath>

namespace Torvane {

REGISTER(BattleTimeUi);
REGISTER(FragsCounterUi);
REGISTER(GameEndTimer);

namespace {

// Works on alpha only: the label's object stays active, and a label that is not set is skipped.
void ShowLabel(const Ref<Label>& label, bool shown) {
    if (label) label->CrossFadeAlpha(shown ? 1 : 0);
}

} // namespace

void BattleTimeUi::Describe(Fields& f) { f("battleTimeText", battleTimeText); }

// Without a central updater above it, it keeps itself going.
void BattleTimeUi::Update() { UpdateComponent(); }

void BattleTimeUi::UpdateComponent() {
    const Ref<GameModeManager> modes = MatchModes();
    if (!modes || !modes->gameMode || !battleTimeText) return;
    const TimeSpan time =
        modes->IsGameStarted() ? modes->gameMode->GameSessionTime() : modes->gameMode->TimeBeforeStart();
    // Whole seconds, cut off and never below 0, so a start that is overdue reads 00:00. 125.9
    // seconds become 125 and show as 02:05; the minutes go round to 00 after an hour.
    const int64_t seconds = std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(time).count());
    battleTimeText->SetText(fmt::format("{0:02}:{1:02}", (seconds / 60) % 60, seconds % 60));
}

void FragsCounterUi::Describe(Fields& f) {
    f("fragsText", fragsText);
    f("textSizeUpdateController", textSizeUpdateController);
}

void FragsCounterUi::WhenStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &FragsCounterUi::OnGameStarted);
}

void FragsCounterUi::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &FragsCounterUi::OnGameStarted);
    UnlinkFromPlayer();
}

// The local player's statistic is looked up only now, at the start of the game. If there is none,
// the counter stays unlinked.
void FragsCounterUi::OnGameStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &FragsCounterUi::OnGameStarted);
    const Ref<CommonPlayerStatistic> registry = MatchPlayerStatistics();
    if (const Shared<PlayerStatistic> local = registry ? registry->LocalPlayerStatistic() : nullptr)
        LinkToPlayer(local);
}

void FragsCounterUi::LinkToPlayer(Shared<PlayerStatistic> statistic) {
    // Dropping the old link first keeps a second call from subscribing twice or leaving a handler
    // on the former statistic.
    UnlinkFromPlayer();
    if (!statistic) return;
    playerStatistic = statistic;
    playerStatistic->Kill.Add(this, &FragsCounterUi::OnKill);
    // Shows the present count at once, so kills made before the link are included.
    Show(playerStatistic->kills);
}

void FragsCounterUi::UnlinkFromPlayer() {
    // Makes repeated calls harmless, as when the counter is destroyed without ever being linked.
    if (!playerStatistic) return;
    playerStatistic->Kill.RemoveAll(this);
    playerStatistic = nullptr;
}

void FragsCounterUi::OnKill(Ref<PlayerStatistic> dealer, Ref<Health>) {
    if (dealer) Show(dealer->kills);
}

void FragsCounterUi::Show(int kills) {
    if (fragsText) fragsText->SetText(std::to_string(kills));
    if (textSizeUpdateController) textSizeUpdateController->Fade();
}

void GameEndTimer::Describe(Fields& f) {
    f("secondsWarning", secondsWarning);
    f("pointsWarning", pointsWarning);
    f("endTimer", endTimer);
    f("timerOriginalFontSize", timerOriginalFontSize);
    f("secondsToWarningRemote", secondsToWarningRemote);
    f("pointsToWarningRemote", pointsToWarningRemote);
    f("warningDurationRemote", warningDurationRemote);
    f("secondsToTimerRemote", secondsToTimerRemote);
    f("timerScaleRemote", timerScaleRemote);
    f("timerScaleStepRemote", timerScaleStepRemote);
    f("scaleDurationRemote", scaleDurationRemote);
}

void GameEndTimer::WhenStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &GameEndTimer::OnGameModeInstantiated);
    if (const Ref<CommonSquadStatistic> statistics = MatchSquadStatistics())
        statistics->OnPointsChanged.Add(this, &GameEndTimer::OnPointsChanged);
    // The labels start faded out, so each has to be shown by its own trigger.
    for (const Ref<Label>& label : {secondsWarning, pointsWarning, endTimer}) ShowLabel(label, false);
}

void GameEndTimer::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &GameEndTimer::OnGameModeInstantiated);
    if (const Ref<CommonSquadStatistic> statistics = MatchSquadStatistics())
        statistics->OnPointsChanged.RemoveAll(this);
}

// Looks up both end conditions once the mode exists. Without the timeout condition Update and
// OnPointsChanged return early; without a point limit maxPointsValue stays 0, which turns off only
// the points warning.
void GameEndTimer::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    modes->onGameModeInstantiated.StopWaitEvent(this, &GameEndTimer::OnGameModeInstantiated);
    if (!modes->gameMode) return;
    winLoseOnTimeoutSquadPointCountReach = modes->gameMode->FindComponent<WinLoseOnTimeoutSquadPointCountReach>();
    if (const Ref<WinLoseOnSquadPointCountReach> limit =
            modes->gameMode->FindComponent<WinLoseOnSquadPointCountReach>())
        maxPointsValue = limit->pointsCountLimit;
}

void GameEndTimer::Update() {
    if (!winLoseOnTimeoutSquadPointCountReach) return;
    const float delta = Time::Delta();
    totalGameSeconds =
        float(std::chrono::duration<double>(winLoseOnTimeoutSquadPointCountReach->GameTimeLeft()).count());
    // The lock is never released, so the warning cannot come back after it hides, even though the
    // time left stays under the threshold.
    if (!isSecondsWarningCheckLocked && totalGameSeconds < secondsToWarningRemote) {
        isSecondsWarningCheckLocked = isSecondsWarningDisplayed = true;
        secondsDisplayTime = warningDurationRemote;
        ShowLabel(secondsWarning, true);
    }
    if (!isTimerCheckLocked && totalGameSeconds < secondsToTimerRemote) {
        isTimerCheckLocked = isTimerDisplayed = true;
        timerDisplayTime = 1;
        timerScale = timerScaleRemote;
        // The number shown is the whole seconds left. With the default of 3, the timer appears
        // just under 3 seconds and starts at 2, then goes to 1 and 0.
        timerTime = int(float(secondsToTimerRemote)) - 1;
        if (endTimer) {
            endTimer->fontSize = timerScaleRemote * timerOriginalFontSize;
            endTimer->SetText(std::to_string(timerTime));
        }
        ShowLabel(endTimer, true);
    }
    if (isSecondsWarningDisplayed) {
        // Tested before the subtraction, so the label goes on the frame after its time has dropped
        // below 0.
        if (secondsDisplayTime < 0) {
            ShowLabel(secondsWarning, false);
            isSecondsWarningDisplayed = false;
        }
        secondsDisplayTime -= delta;
    }
    if (isPointsWarningDisplayed) {
        if (pointsDisplayTime < 0) {
            ShowLabel(pointsWarning, false);
            isPointsWarningDisplayed = false;
        }
        pointsDisplayTime -= delta;
    }
    if (!isTimerDisplayed) return;
    // The match time ends the countdown, whatever number it has reached.
    if (totalGameSeconds <= 0) {
        ShowLabel(endTimer, false);
        isTimerDisplayed = false;
        return;
    }
    // timerDisplayTime falls from 1 to 0 over about a second and serves as the blend factor, so
    // the number shrinks from its enlarged size to the original. With the defaults, the first one
    // goes from 90 * 1.5 = 135 down to 90.
    if (timerDisplayTime > 0) {
        if (endTimer)
            endTimer->fontSize = Lerp(timerOriginalFontSize, timerOriginalFontSize * timerScale, timerDisplayTime);
    } else {
        timerDisplayTime = 1;
        --timerTime;
        // Makes the shrinking stronger with each number: with the defaults the scale goes 1.5,
        // 1.7, 1.9.
        timerScale += timerScaleStepRemote;
        if (endTimer) {
            endTimer->fontSize = timerScaleRemote * timerOriginalFontSize;
            endTimer->SetText(std::to_string(timerTime));
        }
    }
    timerDisplayTime -= delta;
}

void GameEndTimer::OnPointsChanged(Ref<SquadStatistic> statistic) {
    // The timeout condition is required here because Update does nothing without it, and a warning
    // shown then would never be hidden. Returning before the lock is set leaves the warning
    // available for a later change.
    if (!statistic || !winLoseOnTimeoutSquadPointCountReach || isPointsWarningCheckLocked || maxPointsValue <= 0)
        return;
    // True for whichever squad gets there first: with a limit of 100 and the default margin of 10,
    // the warning comes at 90 points.
    if (statistic->SquadPointsCount() + float(pointsToWarningRemote) < float(maxPointsValue)) return;
    isPointsWarningCheckLocked = isPointsWarningDisplayed = true;
    pointsDisplayTime = warningDurationRemote;
    ShowLabel(pointsWarning, true);
}

} // namespace Torvane
