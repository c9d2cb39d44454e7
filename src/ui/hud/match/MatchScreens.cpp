/*
 * Runs two screens that react to events. The respawn screen is wired up by Init, opens on the
 * local player's death, counts down in a routine and then offers a button; a revival, a click or
 * the end of the match closes it. The load screen follows the scene loader's progress and destroys
 * its own object once loading is done or there is no loader.
 */
#include "ui/hud/match/MatchScreens.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/spawn/Respawners.h"
#include "shell/scenes/SceneDynamicLoader.h"
#include "ui/hud/PlayerUI.h"

#include <cmath>

namespace Torvane {

REGISTER(RespawnScreen);
REGISTER(LoadScreen);

void RespawnScreen::Describe(Fields& f) {
    f("respawnTimerText", respawnTimerText);
    f("respawnTimerImage", respawnTimerImage);
    f("killerLabel", killerLabel);
    f("bgImage", bgImage);
    f("killerName", killerName);
    f("killerWeaponImage", killerWeaponImage);
    f("bgWeaponImage", bgWeaponImage);
    f("respawnButton", respawnButton);
}

// Has to be called before the screen can react to anything. The host is switched on only at the
// very end, so in a mode without a LocalPlayerRespawner this method does not activate it.
void RespawnScreen::Init(Ref<PlayerUI> playerUi) {
    playerController = playerUi ? playerUi->playerController : nullptr;
    if (playerController && playerController->health) {
        playerController->health->Died.Add(this, &RespawnScreen::StartTimer);
        playerController->health->Resurrected.Add(this, &RespawnScreen::OnLocalPlayerRespawned);
    }
    ShowGraphics(false);
    const Ref<GameModeManager> modes = MatchModes();
    localPlayerRespawner = modes && modes->gameMode ? modes->gameMode->FindComponent<LocalPlayerRespawner>() : nullptr;
    ShowButton(false);
    // A mode in which the dead stay dead has no screen for coming back.
    if (!localPlayerRespawner) {
        if (playerController && playerController->health) playerController->health->Died.RemoveAll(this);
        return;
    }
    respawnTime = localPlayerRespawner->respawnTime;
    if (respawnButton) respawnButton->Clicked.Add(this, &RespawnScreen::OnRespawnClicked);
    // The mode itself is kept so that WhenDestroyed can take the handler off the same object it
    // was added to, without asking the hub again.
    respawningMode = modes->gameMode;
    respawningMode->onGameEnded.WaitEvent(this, &RespawnScreen::OnGameEnded);
    Host()->SetActive(true);
}

void RespawnScreen::WhenDestroyed() {
    if (playerController && playerController->health) {
        playerController->health->Died.RemoveAll(this);
        playerController->health->Resurrected.RemoveAll(this);
    }
    if (respawningMode) respawningMode->onGameEnded.StopWaitEvent(this, &RespawnScreen::OnGameEnded);
}

// A match that ends while the player is down has no way back into it: the result panel is all that shows.
void RespawnScreen::OnGameEnded() {
    // A death after the end of the match must not open the screen again.
    if (playerController && playerController->health) playerController->health->Died.RemoveAll(this);
    StopRoutine(countdown);
    ShowButton(false);
    ShowGraphics(false);
}

// Switches whole objects on and off. The button is handled apart, since it must stay hidden while
// the countdown runs.
void RespawnScreen::ShowGraphics(bool shown) {
    for (const Ref<Graphic>& graphic : {Ref<Graphic>(respawnTimerText), Ref<Graphic>(respawnTimerImage),
                                        Ref<Graphic>(killerLabel), Ref<Graphic>(bgImage), Ref<Graphic>(killerName),
                                        Ref<Graphic>(killerWeaponImage), Ref<Graphic>(bgWeaponImage)})
        if (graphic) graphic->Host()->SetActive(shown);
}

void RespawnScreen::ShowButton(bool shown) {
    if (respawnButton) respawnButton->Host()->SetActive(shown);
}

void RespawnScreen::StartTimer(Ref<Health>, ImpactSourceRef source) {
    // Also brings back the timer's text and image, which the previous countdown switched off at
    // its end.
    ShowGraphics(true);
    ShowButton(false);
    const Ref<ActorEntity> killer = source && source->impactOwner ? source->impactOwner->Actor() : nullptr;
    const Ref<BaseController> controller = killer ? killer->GetActorComponent<BaseController>() : nullptr;
    // Prefers a nickname that is not empty, then the actor's own name, and leaves the label empty
    // when there is no killer.
    const std::string name = controller && !controller->nickName.empty() ? controller->nickName
                             : killer                                    ? killer->Name()
                                                                         : "";
    if (killerName) killerName->SetPlainText(name);
    // An earlier countdown left running would write to the same text and timePassed, and could
    // bring up the button too soon.
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown());
}

Routine RespawnScreen::Countdown() {
    timePassed = 0;
    // Read again for each death, so a changed respawn time applies from the next countdown. At 0
    // or less the loop is skipped and the button shows at once.
    if (localPlayerRespawner) respawnTime = localPlayerRespawner->respawnTime;
    while (timePassed < respawnTime) {
        timePassed += Time::Delta();
        // The last pass usually overshoots: with 5 seconds to wait and 5.01 passed, this gives 0
        // instead of a negative time.
        const float left = std::max(0.f, respawnTime - timePassed);
        // Above one second the time is rounded to a whole number, so 4.6 shows as 5; from one
        // second down it gets a decimal, as in 0.9.
        if (respawnTimerText)
            respawnTimerText->SetText(left > 1 ? fmt::format("{0:.0f}", left) : fmt::format("{0:.1f}", left));
        co_await NextFrame();
    }
    // Only the timer's parts go; the killer's name and weapon stay up beside the button until the
    // player is back.
    if (respawnTimerText) respawnTimerText->Host()->SetActive(false);
    if (respawnTimerImage) respawnTimerImage->Host()->SetActive(false);
    ShowButton(true);
}

void RespawnScreen::OnRespawnClicked() {
    if (localPlayerRespawner) localPlayerRespawner->RespawnLocalPlayer();
    // Closes the screen straight away, without relying on the Resurrected event. If that arrives
    // as well, hiding twice does no harm.
    ShowButton(false);
    ShowGraphics(false);
}

void RespawnScreen::OnLocalPlayerRespawned(Ref<Health>, ImpactSourceRef) {
    ShowButton(false);
    ShowGraphics(false);
    // The player may come back before the time is up. A countdown left running would then show the
    // button to someone who is alive.
    StopRoutine(countdown);
}

void LoadScreen::Describe(Fields& f) {
    f("fillBar", fillBar);
    f("percentText", percentText);
}

void LoadScreen::WhenStarted() {
    sceneDynamicLoader = SceneObject::FindInScenes<SceneDynamicLoader>();
    // With no loader there is nothing to wait for, so the screen removes itself before
    // subscribing.
    if (!sceneDynamicLoader) return Host()->Destroy();
    sceneDynamicLoader->OnStartingSceneLoaded.Add(this, &LoadScreen::UpdateLoadScreen);
    sceneDynamicLoader->OnScenesFinishedLoading.Add(this, [this] { Host()->Destroy(); });
    if (fillBar) fillBar->fillAmount = 0;
    if (percentText) percentText->SetText("0%");
    Host()->SetActive(true);
}

void LoadScreen::Update() {
    // Checked each frame besides the event, so the screen also goes when loading had finished
    // before it subscribed, or when the loader is gone.
    if (!sceneDynamicLoader || sceneDynamicLoader->IsAllScenesLoaded()) Host()->Destroy();
}

void LoadScreen::UpdateLoadScreen() {
    // No scenes counted yet would mean dividing by zero.
    if (!sceneDynamicLoader || sceneDynamicLoader->ScenesCount() == 0) return;
    // Both counts become floats first, since whole-number division would give 0 until the last
    // scene. 2 of 3 scenes give 0.667 and show as 67%.
    const float share = float(sceneDynamicLoader->ScenesLoadedCount()) / float(sceneDynamicLoader->ScenesCount());
    if (fillBar) fillBar->fillAmount = share;
    if (percentText) percentText->SetText(fmt::format("{0:.0f}%", share * 100));
}

} // namespace Torvane
