/*
 * Opens the shop that the aim ray rests on, feeds its offers to the HUD panel and sells them for
 * gold. Opening moves input to the shop layer and subscribes the panel to the shop's list changes;
 * closing moves input to the battle layer and drops that subscription, found again through
 * lastUsedGameShop and listUpdates. Buying does not read this open state: it works from the offer
 * passed in and from the player's inventory, purse and item picker.
 */
#include "actors/money/ShopInteractionController.h"

#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/money/MoneyController.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemPicker.h"
#include "items/shop/GameShop.h"
#include "items/world/ItemKinds.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/InfoMessageManager.h"
#include "ui/hud/shop/ShopUIManager.h"

namespace Torvane {

REGISTER(ShopInteractionController);

void ShopInteractionController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("playerController", playerController);
    f("raycastDetector", raycastDetector);
    f("shopInteractionDistance", shopInteractionDistance);
}

void ShopInteractionController::DescribeOperations(Operations& op) {
    ActorComponent::DescribeOperations(op);
    op("TryOpenShop", &ShopInteractionController::TryOpenShop);
    op("CloseShop", &ShopInteractionController::CloseShop);
}

Ref<ShopUIManager> ShopInteractionController::ShopUiManager() const {
    // Inactive objects are searched too, so a panel that is switched off is still found.
    const Ref<SceneObject> hud = playerController ? playerController->GetPlayerUi() : nullptr;
    return hud ? hud->FindInChildren<ShopUIManager>(Inactive::Include) : nullptr;
}

void ShopInteractionController::TryOpenShop() {
    // The return on no hit keeps front() from being read when the ray met nothing.
    if (!raycastDetector || !raycastDetector->IsHit()) return;
    const Ref<Collider> hit = raycastDetector->LastHits().front().collider;
    // The collider may sit on a child of the shop, hence the search through its parents. gameShop
    // changes even when a check below refuses, while lastUsedGameShop changes only on an opening,
    // so CloseShop can rely on it.
    gameShop = hit ? hit->FindInParents<GameShop>() : nullptr;
    if (!gameShop || inShop) return;
    if (Distance(GetTransform()->Position(), gameShop->GetTransform()->Position()) > shopInteractionDistance) return;
    InputManager::SwitchLayer(InputLayerId::Shop);
    inShop = true;
    const Ref<ShopUIManager> panel = ShopUiManager();
    if (panel) panel->Open(gameShop->itemsList);
    lastUsedGameShop = gameShop;
    if (panel)
        listUpdates =
            gameShop->OnItemListUpdated.Add(panel, [panel](Shared<GameShopItems> items) { panel->UpdateList(items); });
}

void ShopInteractionController::CloseShop() {
    InputManager::SwitchLayer(InputLayerId::Battle);
    inShop = false;
    if (const Ref<ShopUIManager> panel = ShopUiManager()) panel->Close();
    if (lastUsedGameShop) lastUsedGameShop->OnItemListUpdated.Remove(listUpdates);
    listUpdates = Subscription::None;
}

void ShopInteractionController::ShowInfo(const std::string& message, bool warning) {
    const Ref<PlayerUI> playerUi = playerController ? playerController->Hud() : nullptr;
    // Without a HUD or its message manager the notice is dropped and the caller goes on as usual.
    if (playerUi && playerUi->infoMessageManager)
        playerUi->infoMessageManager->ShowInfoMessage(message, warning ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1));
}

bool ShopInteractionController::BuyItem(const GameShopItemInfo& item) {
    if (!playerController || !playerController->inventoryController || !playerController->itemPicker) return false;
    if (playerController->inventoryController->IsFilled()) {
        ShowInfo("Inventory is full", false);
        return false;
    }
    // What is bought is found before any gold is taken.
    if (!item.item) return false;
    Ref<Spell> spell;
    if (item.item.As<SpellItem>()) {
        // A spell offer carries its spell id as text in the first entry: "12" asks for id 12. An
        // empty list, text that gives no number, a missing library or an unknown id leaves the
        // spell null.
        const std::optional<int> spellId =
            item.additionalInfo.empty() ? std::nullopt : ParseInt(item.additionalInfo.front());
        const Ref<SpellLibrary> spells = SpellLibrary::Current();
        spell = spellId && spells ? spells->FindSpellPrefab(ImpactDataId(*spellId)) : nullptr;
        if (!spell) {
            Log::Error("[ShopInteractionController] The offer of {0} names no known spell.", item.item->Name());
            return false;
        }
    }
    // SpendMoney both tests and deducts, so it is the last step that can refuse. With 322 gold and
    // a minimum of 0, a cost of 300 leaves 22 and a cost of 400 is refused.
    const Ref<MoneyController> purse = playerController->moneyController;
    if (!purse || !purse->SpendMoney(item.cost)) {
        ShowInfo("Not enough money", true);
        return false;
    }
    const Ref<NetworkBehaviourItem> copy = Instantiate(item.item, playerController->Host());
    if (const Ref<SpellItem> spellItem = copy.As<SpellItem>()) {
        // Spell, level and icon go to the new copy, not to the offer's own item, and before the
        // picker receives it.
        spellItem->spell = spell;
        spellItem->spellLevel = spellItem->GetSpellLevel();
        spellItem->ShowSpellIcon();
    }
    playerController->itemPicker->PickItem(copy);
    copy->Host()->SetActive(false);
    return true;
}

} // namespace Torvane
