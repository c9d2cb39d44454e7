/*
 * Runs a delayed event off the match clock and gives it a concrete effect in EnrageInGameEvent.
 * The start of the game leads to StartTimer, which records the clock's reading and launches the
 * Timer routine. That routine polls the elapsed time, sends the warnings and finally calls
 * InitInGameEvent.
 */
#include "match/modules/InGameEvent.h"

#include "actors/player/PlayerController.h"
#include "combat/effects/ControlEffects.h"
#include "combat/effects/EffectReceiver.h"
#include "match/MatchHubs.h"
#include "match/conditions/PointConditions.h"
#include "match/modes/GameMode.h"
#include "match/players/PlayerManager.h"
#include "net/replication/session/InstanceServerClient.h"

#include <chrono>

namespace Torvane {

REGISTER(EnrageInGameEvent);

void InGameEvent::Describe(Fields& f) {
    f("delayTime", delayTime);
    f("warningTime", warningTime);
    f("playersFreezeTime", playersFreezeTime);
    f("gameMode", gameMode);
    f("winLoseOnTimeoutSquadPointCountReach", winLoseOnTimeoutSquadPointCountReach);
}

void InGameEvent::OnValidate() {
    if (!gameMode) gameMode = FindComponent<GameMode>();
    if (!winLoseOnTimeoutSquadPointCountReach)
        winLoseOnTimeoutSquadPointCountReach = FindComponent<WinLoseOnTimeoutSquadPointCountReach>();
}

void InGameEvent::WhenCreated() {
    if (gameMode) gameMode->onGameStarted.WaitEvent(this, &InGameEvent::StartTimer);
}

void InGameEvent::WhenDestroyed() {
    if (gameMode) gameMode->onGameStarted.StopWaitEvent(this, &InGameEvent::StartTimer);
}

void InGameEvent::StartTimer() {
    // Drops the subscription, so that a repeated start event doesn't run a second timer.
    WhenDestroyed();
    startingSpan = TimeLeft();
    StartRoutine(Timer());
}

// Counted down by the time-out condition where the mode has one, else by the match time.
double InGameEvent::TimeLeft() const {
    if (winLoseOnTimeoutSquadPointCountReach)
        return std::chrono::duration<double>(winLoseOnTimeoutSquadPointCountReach->GameTimeLeft()).count();
    // Negated so that it falls like a countdown: 0 at the start and -5 five seconds later, so
    // startingSpan minus it gives 5, just as 300 - 295 does on the condition's clock.
    return gameMode ? -std::chrono::duration<double>(gameMode->GameSessionTime()).count() : 0;
}

float InGameEvent::Elapsed() const { return float(startingSpan - TimeLeft()); }

Routine InGameEvent::Timer() {
    // t limits the number of waits, so the event still starts if the match clock stands still. A
    // negative delay skips the loop and starts the event at once.
    for (float t = delayTime; t >= 0;) {
        co_await Seconds(0.1f);
        t -= 0.1f;
        const float elapsed = Elapsed();
        // With a delay of 15 and a warning time of 10, warnings begin once more than 5 seconds
        // have passed; the pass that reaches 15 warns too and then leaves the loop.
        if (elapsed > delayTime - warningTime) OnInGameEventWarned();
        if (elapsed >= delayTime) break;
    }
    OnInGameEventStarted();
    InitInGameEvent();
}

} // namespace Torvane

namespace Torvane {

void EnrageInGameEvent::Describe(Fields& f) {
    InGameEvent::Describe(f);
    f("enrageEffect", enrageEffect);
}

void EnrageInGameEvent::InitInGameEvent() {
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    if (client && client->IsMasterClient()) return;
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (!local || !local->effectReceiver || !enrageEffect) return;
    local->effectReceiver->ReceiveEffect(enrageEffect, BattleManager::EnvironmentImpactSource());
}

} // namespace Torvane
