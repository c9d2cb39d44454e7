#include "ui/hud/match/MatchScreens.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/components/FpsCounter.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/spawn/Respawners.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/scenes/SceneDynamicLoader.h"
#include "ui/hud/PlayerUI.h"
#include "vfx/filters/EnvironmentCameraFilter.h"

#include <cmath>

namespace Torvane {

REGISTER(RespawnScreen);
REGISTER(LoadScreen);
REGISTER(PingDisplay);
REGISTER(FPSDisplayUI);
REGISTER(ClientVersionText);
REGISTER(EnvironmentCameraFilterController);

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
    if (playerController && playerController->health) playerController->health->Died.RemoveAll(this);
    StopRoutine(countdown);
    ShowButton(false);
    ShowGraphics(false);
}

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
    ShowGraphics(true);
    ShowButton(false);
    const Ref<ActorEntity> killer = source && source->impactOwner ? source->impactOwner->Actor() : nullptr;
    const Ref<BaseController> controller = killer ? killer->GetActorComponent<BaseController>() : nullptr;
    const std::string name = controller && !controller->nickName.empty() ? controller->nickName
                             : killer                                    ? killer->Name()
                                                                         : "";
    if (killerName) killerName->SetPlainText(name);
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown());
}

Routine RespawnScreen::Countdown() {
    timePassed = 0;
    if (localPlayerRespawner) respawnTime = localPlayerRespawner->respawnTime;
    while (timePassed < respawnTime) {
        timePassed += Time::Delta();
        const float left = std::max(0.f, respawnTime - timePassed);
        if (respawnTimerText)
            respawnTimerText->SetText(left > 1 ? fmt::format("{0:.0f}", left) : fmt::format("{0:.1f}", left));
        co_await NextFrame();
    }
    if (respawnTimerText) respawnTimerText->Host()->SetActive(false);
    if (respawnTimerImage) respawnTimerImage->Host()->SetActive(false);
    ShowButton(true);
}

void RespawnScreen::OnRespawnClicked() {
    if (localPlayerRespawner) localPlayerRespawner->RespawnLocalPlayer();
    ShowButton(false);
    ShowGraphics(false);
}

void RespawnScreen::OnLocalPlayerRespawned(Ref<Health>, ImpactSourceRef) {
    ShowButton(false);
    ShowGraphics(false);
    StopRoutine(countdown);
}

void LoadScreen::Describe(Fields& f) {
    f("fillBar", fillBar);
    f("percentText", percentText);
}

void LoadScreen::WhenStarted() {
    sceneDynamicLoader = SceneObject::FindInScenes<SceneDynamicLoader>();
    if (!sceneDynamicLoader) return Host()->Destroy();
    sceneDynamicLoader->OnStartingSceneLoaded.Add(this, &LoadScreen::UpdateLoadScreen);
    sceneDynamicLoader->OnScenesFinishedLoading.Add(this, [this] { Host()->Destroy(); });
    if (fillBar) fillBar->fillAmount = 0;
    if (percentText) percentText->SetText("0%");
    Host()->SetActive(true);
}

void LoadScreen::Update() {
    if (!sceneDynamicLoader || sceneDynamicLoader->IsAllScenesLoaded()) Host()->Destroy();
}

void LoadScreen::UpdateLoadScreen() {
    if (!sceneDynamicLoader || sceneDynamicLoader->ScenesCount() == 0) return;
    const float share = float(sceneDynamicLoader->ScenesLoadedCount()) / float(sceneDynamicLoader->ScenesCount());
    if (fillBar) fillBar->fillAmount = share;
    if (percentText) percentText->SetText(fmt::format("{0:.0f}%", share * 100));
}

void PingColorPair::Describe(Fields& f) {
    f("ping", ping);
    f("color", color);
}

void PingDisplay::Describe(Fields& f) {
    f("pingImage", pingImage);
    f("pingColorPairs", pingColorPairs);
    f("updatedDelay", updatedDelay);
}

void PingDisplay::Update() {
    if (Time::UnscaledNow() - lastTime < updatedDelay || pingColorPairs.empty()) return;
    lastTime = Time::UnscaledNow();
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    if (pingImage) pingImage->color = ColorFor(client ? client->Ping() : 0);
}

// The last row's own threshold is never compared: it takes every round trip that the others do not.
Color PingDisplay::ColorFor(int ping) const {
    if (pingColorPairs.empty()) return pingImage ? pingImage->color : Colors::White;
    for (size_t i = 0; i + 1 < pingColorPairs.size(); ++i)
        if (pingColorPairs[i].ping > ping) return pingColorPairs[i].color;
    return pingColorPairs.back().color;
}

void FPSDisplayUI::Describe(Fields& f) {
    f("fpsText", fpsText);
    f("pingText", pingText);
    f("updatedDelay", updatedDelay);
}

void FPSDisplayUI::Update() {
    if (Time::UnscaledNow() - lastTime < updatedDelay) return;
    lastTime = Time::UnscaledNow();
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    if (fpsText) fpsText->SetText(fmt::format("FPS: {0:.0f}", FpsCounter::Fps()));
    if (pingText) pingText->SetText(fmt::format("Ping: {0}", client ? client->Ping() : 0));
}

void ClientVersionText::WhenStarted() {
    if (const Ref<Label> label = FindComponent<Label>())
        label->SetText(fmt::format("client v{0}; network Api v3.3", TORVANE_VERSION));
}

void EnvironmentCameraFilterController::Describe(Fields& f) { f("environmentFilters", environmentFilters); }

void EnvironmentCameraFilterController::SetEnvironmentFilter(EnvironmentCameraFilterType filterType) {
    for (const Ref<EnvironmentCameraFilter>& filter : environmentFilters) {
        if (!filter || filter->FilterType() != filterType) continue;
        if (currentFilter) currentFilter->SetActive(false);
        currentFilter = filter;
        currentFilter->SetActive(true);
        return;
    }
}

void EnvironmentCameraFilterController::ClearEnvironmentFilter() {
    if (currentFilter) currentFilter->SetActive(false);
    currentFilter = nullptr;
}

} // namespace Torvane
