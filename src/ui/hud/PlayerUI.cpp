/*
 * Ties the HUD's panels to one player and keeps them in step with it through events. Init takes
 * the player's health, spells, effects and interactions from the controller, subscribes to them,
 * and announces OnInit last, which is when the near-items panel and the quick slots bind
 * themselves. From then on health events switch canvases, interaction events drive the cast bar
 * and the hint, and chest spawns lead to a message and a map zone. The inventory and the map share
 * currentActiveUIElement as the record of which one is open. WhenDestroyed takes the subscriptions
 * off again.
 */
#include "ui/hud/PlayerUI.h"

#include "actors/input/KeyBindings.h"
#include "actors/interaction/InteractionBehaviour.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "items/chests/Chest.h"
#include "shell/data/GameData.h"
#include "shell/modals/ModalManager.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/casting/AimAids.h"
#include "ui/hud/casting/CastBar.h"
#include "ui/hud/feedback/StatusBar.h"
#include "ui/hud/health/HealthViews.h"
#include "ui/hud/info/InfoMessageManager.h"
#include "ui/hud/info/InfoWindows.h"
#include "ui/hud/info/Tooltip.h"
#include "ui/hud/items/InventoryView.h"
#include "ui/hud/maps/MapsController.h"
#include "ui/hud/modules/UIModule.h"
#include "ui/hud/results/GameOverUI.h"
#include "ui/hud/shop/ShopUIManager.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/squads/SquadPanels.h"
#include "ui/hud/touch/DeviceSwitch.h"
#include "ui/hud/touch/MobileUIController.h"

#include <algorithm>

namespace Torvane {

REGISTER(PlayerUI);

// The player, the references Init derives from it and the record of the open panel are left out,
// since they are filled at run time.
void PlayerUI::Describe(Fields& f) {
    f("inventoryView", inventoryView);
    f("hpBarUi", hpBarUi);
    f("extraHpBarUi", extraHpBarUi);
    f("infoMessageManager", infoMessageManager);
    f("infoWindowManager", infoWindowManager);
    f("statusBar", statusBar);
    f("joystickUi", joystickUi);
    f("menuManager", menuManager);
    f("hpLableUImain", hpLableUImain);
    f("mapsController", mapsController);
    f("hpLableUIextra", hpLableUIextra);
    f("playerUiModuleLoading", playerUiModuleLoading);
    f("mobileUiController", mobileUiController);
    f("castBar", castBar);
    f("interactionHint", interactionHint);
    f("spellCooldownInfo", spellCooldownInfo);
    f("shopUiManager", shopUiManager);
    f("gameOverUi", gameOverUi);
    f("aimHelperUi", aimHelperUi);
    f("squadMemberView", squadMemberView);
    f("spellImagesList", spellImagesList);
    f("disableOnDeath", disableOnDeath);
    f("disableOnWin", disableOnWin);
    f("playerUiCanvas", playerUiCanvas);
    f("dynamicCanvas", dynamicCanvas);
}

void PlayerUI::DescribeOperations(Operations& op) {
    op("EnableUiElements", &PlayerUI::EnableUiElements);
    op("DisableUiElements", &PlayerUI::DisableUiElements);
    op("DisableUIElementsOnWin", &PlayerUI::DisableUIElementsOnWin);
    op("UpdateSpellIcons", &PlayerUI::UpdateSpellIcons);
    op("ShowInfo", &PlayerUI::ShowInfo);
    op("ShowInventory", &PlayerUI::ShowInventory);
    op("ShowMap", &PlayerUI::ShowMap);
}

// A null controller is accepted: the references taken from it become null, their subscriptions are
// skipped and the spell views are connected to no slot. The chest subscription and OnInit do not
// depend on the player and still happen.
void PlayerUI::Init(Ref<PlayerController> controller) {
    playerController = controller;
    health = controller ? controller->health : nullptr;
    spellController = controller ? controller->spellController : nullptr;
    for (const Ref<SpellSlotView>& view : spellImagesList) {
        if (!view) continue;
        // The search starts afresh for each view and stops at the first match. If slots 1 and 3
        // both have the view's input, the view gets slot 1.
        Shared<SpellSlot> found;
        if (spellController)
            for (const Shared<SpellSlot>& slot : spellController->spellSlots)
                if (slot && slot->connectedInputType == view->inputType) {
                    found = slot;
                    break;
                }
        // Called without a match too, so a view whose input has no slot is told so with null.
        view->ConnectToSpellSlot(found);
    }
    if (inventoryView) inventoryView->Init(controller);
    // The bars connect themselves once they have a health.
    for (const Ref<HpBarUi>& bar : {hpBarUi, extraHpBarUi})
        if (bar) bar->health = health;
    // Registered under the message manager, not under this object, so WhenDestroyed has to remove
    // it by that same pointer. The status bar's subscription below works the same way.
    if (spellController && infoMessageManager)
        spellController->OnSpellBlocked.Add(infoMessageManager, &InfoMessageManager::ShowBlockerMessage);
    effectReceiver = controller ? controller->effectReceiver : nullptr;
    if (effectReceiver && statusBar) effectReceiver->OnEffectAdded.Add(statusBar, &StatusBar::AddStatusIco);
    if (health) {
        // Both stages of dying hide the same canvases. The second call merely sets the same state
        // again, so it does not matter whether one or both events come.
        health->PreDied.Add(this, &PlayerUI::DisableUiElements);
        health->Died.Add(this, &PlayerUI::DisableUiElements);
        health->Resurrected.Add(this, &PlayerUI::EnableUiElements);
        health->Rescued.Add(this, &PlayerUI::EnableUiElements);
    }
    // The lambda is registered with this object as its owner, which is what lets RemoveAll(this)
    // find it later.
    if (spellController && spellCooldownInfo)
        spellController->OnSlotCoolDown.Add(this, [this](SpellSlot& slot) { spellCooldownInfo->Enable(slot); });
    interactionHandler = controller ? controller->GetActorComponent<InteractionHandler>() : nullptr;
    if (interactionHandler) {
        interactionHandler->OnStartInteraction.Add(this, &PlayerUI::StartShowInteractionProgress);
        interactionHandler->OnInterruptInteraction.Add(this, &PlayerUI::EndShowInteractionProgress);
        interactionHandler->OnEndInteraction.Add(this, &PlayerUI::EndShowInteractionProgress);
        interactionHandler->OnAvailableInteractionFounded.Add(this, &PlayerUI::UpdateInteractionHint);
        interactionHandler->OnAvailableInteractionLost.Add(this, &PlayerUI::UpdateInteractionHint);
    }
    // Sets the hint's first state, because the events above report later changes only. Without a
    // handler, or with nothing on offer, this hides it.
    UpdateInteractionHint(nullptr);
    chestManager = GetChestManager();
    if (chestManager) chestManager->OnChestSpawned.Add(this, &PlayerUI::OnChestSpawned);
    // Must stay last: listeners such as ItemPanel and QuickSlotsView read playerController from
    // inside their handlers and get no second call.
    OnInit();
}

void PlayerUI::UpdateSpellIcons() {
    for (const Ref<SpellSlotView>& view : spellImagesList)
        if (view) view->UpdateImage();
}

// Touches the canvas only when its state really changes, so repeated calls with the same value
// cost nothing more than the check.
void PlayerUI::SwitchUi(bool state) {
    if (playerUiCanvas && playerUiCanvas->IsEnabled() != state) playerUiCanvas->SetEnabled(state);
}

// Redirects the bars alone. The health member stays the own player's, so the death and
// resurrection events keep following that player while the bars show another.
void PlayerUI::ConnectHpBar(Ref<Health> target) {
    for (const Ref<HpBarUi>& bar : {hpBarUi, extraHpBarUi})
        if (bar) bar->ConnectToHealth(target);
}

void PlayerUI::EnableUiElements() {
    for (const Ref<Canvas>& canvas : disableOnDeath)
        if (canvas) canvas->SetEnabled(true);
}

void PlayerUI::DisableUiElements() {
    for (const Ref<Canvas>& canvas : disableOnDeath)
        if (canvas) canvas->SetEnabled(false);
}

// Works on its own list. EnableUiElements goes through disableOnDeath, so a resurrection brings
// back a canvas hidden here only if it stands in both lists.
void PlayerUI::DisableUIElementsOnWin() {
    for (const Ref<Canvas>& canvas : disableOnWin)
        if (canvas) canvas->SetEnabled(false);
}

Ref<ChestManager> PlayerUI::GetChestManager() const { return ChestManager::Current(); }

void PlayerUI::StartShowInteractionProgress(Ref<InteractionBehaviour> interaction) {
    if (castBar && interaction)
        castBar->StartCasting(interaction->interactionTime.value, interaction->InteractionIcon(), false);
}

// Serves the interrupted and the completed interaction alike. The argument is ignored, as the bar
// is simply stopped.
void PlayerUI::EndShowInteractionProgress(Ref<InteractionBehaviour>) {
    if (castBar) castBar->StopCasting();
}

// The argument is ignored too: the hint is worked out anew from the handler's present state, so
// found, lost and the first call from Init share one path.
void PlayerUI::UpdateInteractionHint(Ref<InteractionBehaviour>) {
    if (!interactionHint) return;
    // The handler tells of a withdrawn interaction before it outlines the next one on offer, the first.
    Ref<InteractionBehaviour> shown;
    if (interactionHandler && interactionHandler->HasAvailableInteractions()) {
        const std::vector<Ref<InteractionBehaviour>>& offered = interactionHandler->availableInteractions;
        // The outlined interaction counts only while it is still on offer. With A outlined and A
        // and B offered, A is shown; once A is withdrawn but still outlined, the search fails and
        // B, now the front, is shown. The front exists because HasAvailableInteractions was
        // checked first.
        shown = interactionHandler->currentOutlinedInteraction;
        if (std::ranges::find(offered, shown) == offered.end()) shown = offered.front();
    }
    interactionHint->SetActive(bool(shown));
    // Its upgrade's from, to and arrow belong to no interaction.
    for (const Ref<Label>& text : {interactionHint->upgradeFromText, interactionHint->upgradeToText})
        if (text) text->SetEnabled(false);
    if (interactionHint->arrowsImage) interactionHint->arrowsImage->SetEnabled(false);
    if (!shown) return;
    if (interactionHint->interactionText) interactionHint->interactionText->SetText(shown->InteractionNameColored());
    if (interactionHint->actionText) interactionHint->actionText->SetPlainText(shown->InteractionActionName());
    // The first key code of the interaction input is the one displayed. Without game data or a key
    // binding library the key is None, and the button text becomes blank instead of naming a key.
    const Ref<GameData> data = GameData::Current();
    const KeyCode key = data && data->keyBindingLibrary
                            ? data->keyBindingLibrary->GetKeyCodes(InputType::InteractionInput)[0]
                            : KeyCode::None;
    if (interactionHint->buttonText)
        interactionHint->buttonText->SetPlainText(key == KeyCode::None ? "" : EnumName(key));
}

// Chests of other rarities appear without any notice.
void PlayerUI::OnChestSpawned(Ref<Chest> chest) {
    if (!chest || chest->rarity != ChestRarity::Airdrop) return;
    if (infoMessageManager) infoMessageManager->ShowInfoMessage("Airdrop Started To Fall", Colors::Red);
    // The map is flat, so the height is dropped: a chest at (120, 80, -40) gives a zone at (120,
    // -40). The chest's instance id goes along with the zone.
    const Vector3 at = chest->GetTransform()->Position();
    if (mapsController) mapsController->SpawnAidropZone({at.x, at.z}, 20, chest->instanceId);
}

// The inventory and the big map are the full-screen panels, open one at a time.
void PlayerUI::HideUI(Ref<Component> ignoredElement) {
    if (inventoryView && ignoredElement != inventoryView.As<Component>()) inventoryView->SwitchInventory(false);
    if (mapsController && ignoredElement != mapsController.As<Component>()) mapsController->SwitchMap(false);
    // The record is cleared only when both panels are closed. When one is spared, the old value
    // must survive, because ShowInventory and ShowMap read it right after this call to tell
    // opening from closing.
    if (!ignoredElement) currentActiveUIElement = nullptr;
}

// With the map open, the map is closed, the inventory switched on and the record moves from map to
// inventory. A second call finds the inventory recorded and sets null. The record is not read from
// the panel, so a panel switched without these methods would leave it out of step.
void PlayerUI::ShowInventory() {
    if (!inventoryView) return;
    HideUI(inventoryView);
    if (infoWindowManager) infoWindowManager->DestroyAllWindows();
    inventoryView->SwitchInventory();
    const bool wasOpen = currentActiveUIElement == inventoryView.As<Component>();
    currentActiveUIElement = wasOpen ? nullptr : inventoryView.As<Component>();
}

// Follows the same steps as ShowInventory, except that open info windows are left alone.
void PlayerUI::ShowMap() {
    if (!mapsController) return;
    HideUI(mapsController);
    mapsController->SwitchMap();
    const bool wasOpen = currentActiveUIElement == mapsController.As<Component>();
    currentActiveUIElement = wasOpen ? nullptr : mapsController.As<Component>();
}

void PlayerUI::WhenDestroyed() {
    if (spellController && infoMessageManager) spellController->OnSpellBlocked.RemoveAll(infoMessageManager.Get());
    if (effectReceiver && statusBar) effectReceiver->OnEffectAdded.RemoveAll(statusBar.Get());
    if (spellController) spellController->OnSlotCoolDown.RemoveAll(this);
    if (interactionHandler) {
        interactionHandler->OnStartInteraction.RemoveAll(this);
        interactionHandler->OnInterruptInteraction.RemoveAll(this);
        interactionHandler->OnEndInteraction.RemoveAll(this);
        interactionHandler->OnAvailableInteractionFounded.RemoveAll(this);
        interactionHandler->OnAvailableInteractionLost.RemoveAll(this);
    }
    if (chestManager) chestManager->OnChestSpawned.RemoveAll(this);
    // Health comes last because of this early return; anything to be released without a health has
    // to go above it.
    if (!health) return;
    health->PreDied.RemoveAll(this);
    health->Died.RemoveAll(this);
    health->Resurrected.RemoveAll(this);
    health->Rescued.RemoveAll(this);
}

} // namespace Torvane
