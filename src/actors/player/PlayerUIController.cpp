#include "actors/player/PlayerUIController.h"

#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/input/Input.h"
#include "engine/ui/graphics/Image.h"
#include "match/modes/GameModeManager.h"
#include "server/ServerMode.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "ui/hud/PlayerUI.h"

namespace Torvane {

REGISTER(PlayerUIController);
REGISTER(PlayerCanvasContainer);

void PlayerUIController::Describe(Fields& f) {
    f("hudTemplate", hudTemplate);
    f("playerController", playerController);
    f("nickname", nickname);
    f("allyIcon", allyIcon);
}

void PlayerUIController::DescribeOperations(Operations& op) {
    op("ShowInventory", &PlayerUIController::ShowInventory);
    op("ShowMap", &PlayerUIController::ShowMap);
    op("ShowInfo", &PlayerUIController::ShowInfo);
    op("ShowMenu", &PlayerUIController::ShowMenu);
    op("HideAll", &PlayerUIController::HideAll);
}

bool PlayerUIController::HasHud() const {
    return !ServerMode::IsDedicatedServer() && IsMine() && playerController && !playerController->Actor()->IsBot();
}

void PlayerUIController::OnNetworkObjectInitialize() {
    NetworkBehaviour::OnNetworkObjectInitialize();
    if (!HasHud() || !hudTemplate) return;
    playerUi = Instantiate(hudTemplate);
    if (const Ref<PlayerUI> root = playerUi->FindComponent<PlayerUI>()) root->Init(playerController);
    OnUiSpawned(playerUi);
}

void PlayerUIController::WhenStarted() {
    if (!HasHud()) return;
    if (const Ref<GameModeManager> modes = BattleManager::instance ? BattleManager::instance->gameModeManager : nullptr)
        modes->onGameStarted.WaitEvent(this, &PlayerUIController::HideAll);
    if (const Ref<Health> health = playerController->health) {
        health->PreDied.Add(this, &PlayerUIController::HideAll);
        health->Died.Add(this, &PlayerUIController::HideAll);
    }
}

void PlayerUIController::Update() {
    if (Input::CancelDown()) ShowMenu();
}

// The panels belong to the HUD, which tolerates their absence: a bot or a headless client has none.
void PlayerUIController::ShowInventory() {}
void PlayerUIController::ShowMap() {}

void PlayerUIController::ShowMenu() {
    if (!playerUi) return;
    InputManager::SwitchLayer(InputLayerId::Menu);
}

void PlayerUIController::HideAll() {
    if (GameManager::instance && GameManager::instance->inputManager)
        GameManager::instance->inputManager->ToggleCurrentLayerExit();
}

void PlayerUIController::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    if (playerUi) playerUi->Destroy();
    if (!HasHud()) return;
    if (const Ref<GameModeManager> modes = BattleManager::instance ? BattleManager::instance->gameModeManager : nullptr)
        modes->onGameStarted.StopWaitEvent(this, &PlayerUIController::HideAll);
    if (playerController && playerController->health) {
        playerController->health->PreDied.RemoveAll(this);
        playerController->health->Died.RemoveAll(this);
    }
}

void PlayerCanvasContainer::Describe(Fields& f) { f("detectionIcon", detectionIcon); }

} // namespace Torvane
