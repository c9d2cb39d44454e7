/*
 * Feeds three parts of the match HUD: a message when the damage zone starts to move, a countdown
 * for the zone's current stage, and a countdown for the landing start. The message part listens to
 * a zone it already holds, while both countdowns first wait for the game mode and then search it
 * for their source. From there they differ: the zone countdown is worked out from the session time
 * in UpdateComponent, and the landing one is redrawn when its controller reports a change.
 */
#include "ui/hud/timers/ZoneTimers.h"

#include "actors/player/PlayerController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "server/ServerMode.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/InfoMessageManager.h"

#include <cmath>

namespace Torvane {

REGISTER(DynamicDamageZoneAttention);
REGISTER(DynamicDamageZoneTimeUi);
REGISTER(LandingStartTimeUi);

void DynamicDamageZoneAttention::Describe(Fields& f) {
    f("message", message);
    f("attentionTextColor", attentionTextColor);
    f("dynamicDamageZone", dynamicDamageZone);
}

void DynamicDamageZoneAttention::OnValidate() { dynamicDamageZone = FindComponent<DynamicDamageZone>(); }

void DynamicDamageZoneAttention::WhenCreated() {
    // On a dedicated server no listener is added, so OnStartMoving is not reached from the zone
    // there.
    if (dynamicDamageZone && !ServerMode::IsDedicatedServer())
        dynamicDamageZone->OnStartMoving.Add(this, &DynamicDamageZoneAttention::OnStartMoving);
}

void DynamicDamageZoneAttention::WhenDestroyed() {
    if (dynamicDamageZone) dynamicDamageZone->OnStartMoving.Remove(this, &DynamicDamageZoneAttention::OnStartMoving);
}

void DynamicDamageZoneAttention::OnStartMoving() {
    // Player and HUD are looked up when the zone moves, so neither has to exist when this
    // component is created. If either is missing, the message is dropped, not kept for later.
    const Ref<PlayerController> local = MatchLocalPlayer();
    const Ref<PlayerUI> ui = local ? local->Hud() : nullptr;
    if (ui && ui->infoMessageManager) ui->infoMessageManager->ShowInfoMessage(message, attentionTextColor);
}

void DynamicDamageZoneTimeUi::Describe(Fields& f) { f("timeText", timeText); }

void DynamicDamageZoneTimeUi::WhenStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &DynamicDamageZoneTimeUi::OnGameModeInstantiated);
}

void DynamicDamageZoneTimeUi::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &DynamicDamageZoneTimeUi::OnGameModeInstantiated);
    if (dynamicDamageZoneSpawner)
        dynamicDamageZoneSpawner->onDamageZoneSpawned.StopWaitEvent(this, &DynamicDamageZoneTimeUi::OnZoneSpawned);
}

void DynamicDamageZoneTimeUi::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    // The wait ends before the early return below, so it is over whether or not the mode has a
    // spawner.
    modes->onGameModeInstantiated.StopWaitEvent(this, &DynamicDamageZoneTimeUi::OnGameModeInstantiated);
    dynamicDamageZoneSpawner = modes->gameMode ? modes->gameMode->FindComponent<DynamicDamageZoneSpawner>() : nullptr;
    if (!dynamicDamageZoneSpawner) {
        Log::Warning("[DynamicDamageZoneTimeUi] DynamicDamageZoneSpawner not found on current gamemode. Disable "
                     "DynamicDamageZoneTimeUi");
        return Host()->SetActive(false);
    }
    dynamicDamageZoneSpawner->onDamageZoneSpawned.WaitEvent(this, &DynamicDamageZoneTimeUi::OnZoneSpawned);
}

// Until this runs dynamicDamageZone is null, which UpdateComponent takes as nothing to count.
void DynamicDamageZoneTimeUi::OnZoneSpawned() {
    dynamicDamageZoneSpawner->onDamageZoneSpawned.StopWaitEvent(this, &DynamicDamageZoneTimeUi::OnZoneSpawned);
    dynamicDamageZone = dynamicDamageZoneSpawner->dynamicDamageZone;
}

void DynamicDamageZoneTimeUi::SetTextParams(Color color) {
    if (timeText) timeText->color = color;
}

void DynamicDamageZoneTimeUi::UpdateComponent() {
    // Until there is a zone to count to, the panel is an empty box: it shows with its first time.
    const bool counting = dynamicDamageZone && dynamicDamageZone->IsInitialized();
    // Must stay above the return below, or the panel could not be hidden while there is no zone.
    if (const Ref<Canvas> panel = FindComponent<Canvas>(); panel && panel->IsEnabled() != counting)
        panel->SetEnabled(counting);
    if (!counting) return;
    const DynamicZoneStage& stage = dynamicDamageZone->CurrentStage();
    const bool closing = stage.IsStageExecutionTime();
    SetTextParams(closing ? Color{0, 1, 0, 1} : Color{0, 1, 1, 1});
    const float target = closing ? stage.stageEndTime : stage.reductionStartTime;
    // The target is in seconds of session time, and 1e7 turns it into ticks of 100 ns. With a
    // target of 90 and a session time of 25 s, 65 s remain and the label reads 01:05.
    const auto remaining = TimeSpan(int64_t(double(target) * 1e7)) - MatchModes()->GameSessionTime();
    UpdateTime(remaining);
}

void DynamicDamageZoneTimeUi::UpdateTime(TimeSpan time) {
    using namespace std::chrono;
    // Both casts cut toward zero and % keeps the sign, so a time that has passed gives parts of
    // zero or less: -65 s gives -1 and -5, which the clamps below turn into 0.
    const int64_t minutes = duration_cast<std::chrono::minutes>(time).count() % 60;
    const int64_t seconds = duration_cast<std::chrono::seconds>(time).count() % 60;
    if (timeText)
        timeText->SetText(FormatText("{0:d2}:{1:d2}", std::max<int64_t>(0, minutes), std::max<int64_t>(0, seconds)));
}

void LandingStartTimeUi::Describe(Fields& f) {
    f("time", time);
    f("timeLeftText", timeLeftText);
}

void LandingStartTimeUi::WhenStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &LandingStartTimeUi::OnGameModeInstantiated);
}

void LandingStartTimeUi::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &LandingStartTimeUi::OnGameModeInstantiated);
    Link(nullptr);
}

void LandingStartTimeUi::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    modes->onGameModeInstantiated.StopWaitEvent(this, &LandingStartTimeUi::OnGameModeInstantiated);
    Link(modes->gameMode ? modes->gameMode->FindComponent<LandingController>() : nullptr);
}

// Moves the listener from the old controller to the new one; null only unlinks, as WhenDestroyed
// does. The field must be set before Show, which reads the ring's fill from it. Calling Show here
// displays the present value without waiting for the next change.
void LandingStartTimeUi::Link(Ref<LandingController> controller) {
    if (linkedLandingController)
        linkedLandingController->LandingStartTimeLeftChanged.Remove(this, &LandingStartTimeUi::Show);
    linkedLandingController = controller;
    if (!controller) return;
    controller->LandingStartTimeLeftChanged.Add(this, &LandingStartTimeUi::Show);
    Show(controller->LandingStartTimeLeft());
}

void LandingStartTimeUi::Show(float seconds) {
    if (time) time->fillAmount = linkedLandingController->LandingStartTimeLeft01();
    if (timeLeftText) timeLeftText->SetText(FormatText("{0:0}", seconds));
}

} // namespace Torvane
