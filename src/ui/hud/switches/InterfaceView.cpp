/*
 * Flips one visibility flag on a key press or a direct call and hands it to the HUD root found in
 * the scenes.
 */
#include "ui/hud/switches/InterfaceView.h"

#include "shell/BattleManager.h"
#include "ui/hud/PlayerUI.h"

namespace Torvane {

REGISTER(InterfaceView);

void InterfaceView::Describe(Fields& f) { f("key", key); }

void InterfaceView::WhenCreated() {
    // Lets other code reach this view through the battle manager, where one exists.
    if (BattleManager::instance) BattleManager::instance->interfaceView = this;
}

void InterfaceView::Update() {
    if (key.IsPressed()) ToggleUi();
}

bool InterfaceView::ToggleUi() {
    playerUiState = !playerUiState;
    // A client has one HUD, its own player's.
    if (const Ref<PlayerUI> root = SceneObject::FindInScenes<PlayerUI>()) root->SwitchUi(playerUiState);
    return playerUiState;
}

} // namespace Torvane
