/*
 * Owns the battle HUD of the one player who has it and turns the cancel key and match events into
 * calls on it. HasHud decides who that is; for everyone else playerUi stays null and the Show
 * methods do nothing. The HUD is created when the network object is initialised, WhenStarted ties
 * HideAll to the start of the game and to death, and WhenDestroyed undoes both.
 */
#include "actors/player/PlayerUIController.h"

#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/input/Input.h"
#include "engine/ui/graphics/Image.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/modals/ModalManager.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/InfoWindows.h"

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

Ref<PlayerUI> PlayerUIController::Hud() const { return playerUi ? playerUi->FindComponent<PlayerUI>() : nullptr; }

// Ownership alone is not enough, since a peer may also own bots.
bool PlayerUIController::HasHud() const {
    return !ServerMode::IsDedicatedServer() && IsMine() && playerController && !playerController->Actor()->IsBot();
}

void PlayerUIController::OnNetworkObjectInitialize() {
    NetworkBehaviour::OnNetworkObjectInitialize();
    if (!HasHud() || !hudTemplate) return;
    // Init comes before OnUiSpawned, so listeners receive a HUD that has been given its player.
    playerUi = Instantiate(hudTemplate);
    if (const Ref<PlayerUI> root = playerUi->FindComponent<PlayerUI>()) root->Init(playerController);
    OnUiSpawned(playerUi);
}

void PlayerUIController::WhenStarted() {
    if (!HasHud()) return;
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &PlayerUIController::HideAll);
    if (const Ref<Health> health = playerController->health) {
        health->PreDied.Add(this, &PlayerUIController::HideAll);
        health->Died.Add(this, &PlayerUIController::HideAll);
    }
}

void PlayerUIController::Update() {
    // A dedicated server drops out of the per-frame updates at its first one.
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    // Remote players and bots on a client get here too; ShowMenu returns at once, as they have no
    // HUD.
    if (Input::CancelDown()) ShowMenu();
}

// The panels belong to the HUD, which tolerates their absence: a bot or a headless client has none.
void PlayerUIController::ShowInventory() {
    if (const Ref<PlayerUI> root = Hud()) root->ShowInventory();
}
void PlayerUIController::ShowMap() {
    if (const Ref<PlayerUI> root = Hud()) root->ShowMap();
}

// Closes the open full-screen panel, or else opens and closes the core menu, whose closing returns the input.
void PlayerUIController::ShowMenu() {
    const Ref<PlayerUI> root = Hud();
    if (!root) return;
    const Ref<InputManager> input = GameInput();
    // With a panel open the press only closes it; the core menu takes another one.
    if (root->currentActiveUIElement) {
        root->HideUI(nullptr);
        if (input) input->ToggleCurrentLayerExit();
        return;
    }
    if (!root->menuManager) return;
    // Read before ShowMenu, which opens or closes the modal. The second test leaves the input
    // layer alone if no menu appeared.
    const bool opening = !root->menuManager->CoreMenuModal();
    root->menuManager->ShowMenu();
    if (opening && root->menuManager->CoreMenuModal()) InputManager::SwitchLayer(InputLayerId::Menu);
}

void PlayerUIController::HideAll() {
    if (const Ref<PlayerUI> root = Hud()) {
        root->HideUI(nullptr);
        if (root->infoWindowManager) root->infoWindowManager->DestroyAllWindows();
        if (root->menuManager) root->menuManager->DestroyAll(true);
    }
    // Outside the HUD test, so the input layer is left even without a HUD.
    if (const Ref<InputManager> input = GameInput()) input->ToggleCurrentLayerExit();
}

void PlayerUIController::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    // Before the HasHud test, which may fail by now if the owner or the controller has changed;
    // the HUD must go all the same.
    if (playerUi) playerUi->Destroy();
    if (!HasHud()) return;
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &PlayerUIController::HideAll);
    if (playerController && playerController->health) {
        playerController->health->PreDied.RemoveAll(this);
        playerController->health->Died.RemoveAll(this);
    }
}

void PlayerCanvasContainer::Describe(Fields& f) { f("detectionIcon", detectionIcon); }

} // namespace Torvane
