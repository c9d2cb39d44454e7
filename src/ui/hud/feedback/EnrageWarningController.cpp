/*
 * Shows the enrage warning and the enrage line when the match's enrage event reports them. It
 * waits for the game mode to exist, looks for the event on it and subscribes to both of its
 * reports. Each report removes its own subscription, lights its label and starts a fade routine.
 * The two routines have separate handles, so one line may still be fading when the other appears.
 */
#include "ui/hud/feedback/EnrageWarningController.h"

#include "engine/scene/Time.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/modules/InGameEvent.h"

namespace Torvane {

REGISTER(EnrageWarningController);

void EnrageWarningController::Describe(Fields& f) {
    f("enrageWarningDisplayTime", enrageWarningDisplayTime);
    f("enrageDisplayTime", enrageDisplayTime);
    f("warningText", warningText);
    f("enrageText", enrageText);
}

void EnrageWarningController::WhenCreated() {
    HideTexts();
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &EnrageWarningController::OnGameModeInstantiated);
}

void EnrageWarningController::WhenEnabled() { HideTexts(); }

void EnrageWarningController::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &EnrageWarningController::OnGameModeInstantiated);
    // Set only once a game mode with an enrage event has been found; before that there is nothing
    // to unsubscribe from.
    if (enrageController) {
        enrageController->OnInGameEventWarned.RemoveAll(this);
        enrageController->OnInGameEventStarted.RemoveAll(this);
    }
}

void EnrageWarningController::HideTexts() {
    for (const Ref<Label>& text : {warningText, enrageText})
        if (text) text->SetAlpha(0);
}

void EnrageWarningController::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    // The wait ends at the first call, so the reports below are subscribed to once.
    modes->onGameModeInstantiated.StopWaitEvent(this, &EnrageWarningController::OnGameModeInstantiated);
    enrageController = modes->gameMode ? modes->gameMode->FindComponent<EnrageInGameEvent>() : nullptr;
    // A mode without an enrage event leaves both lines hidden for the match.
    if (!enrageController) return;
    enrageController->OnInGameEventWarned.Add(this, &EnrageWarningController::OnWarned);
    enrageController->OnInGameEventStarted.Add(this, &EnrageWarningController::OnStarted);
    // The text is written once and does not count down. The cast drops the fraction, so 30.8 reads
    // as 30.
    if (warningText)
        warningText->SetText(fmt::format("Enrage in {0} seconds", int(enrageController->warningTime.value)));
}

// The event warns again every tenth of a second; only the first one counts.
void EnrageWarningController::OnWarned() {
    enrageController->OnInGameEventWarned.Remove(this, &EnrageWarningController::OnWarned);
    if (!warningText) return;
    warningText->SetAlpha(1);
    StopRoutine(warningFade);
    warningFade = StartRoutine(Fade(warningText, enrageWarningDisplayTime.value));
}

void EnrageWarningController::OnStarted() {
    enrageController->OnInGameEventStarted.Remove(this, &EnrageWarningController::OnStarted);
    if (!enrageText) return;
    enrageText->SetAlpha(1);
    StopRoutine(enrageFade);
    enrageFade = StartRoutine(Fade(enrageText, enrageDisplayTime.value));
}

// Holds for all but the last second, then uses the time left as the alpha. A display time of 3
// gives two seconds at full and one of fading; a time of 1 or less skips the hold but still fades
// for a whole second.
Routine EnrageWarningController::Fade(Ref<Label> text, float displayTime) {
    for (float hold = displayTime - 1; hold > 0; hold -= Time::Delta()) co_await NextFrame();
    for (float left = 1; left > 0; left -= Time::Delta()) {
        // Checked at each step, because the label may go away while the routine waits for a frame.
        if (text) text->SetAlpha(left);
        co_await NextFrame();
    }
    if (text) text->SetAlpha(0);
}

} // namespace Torvane
