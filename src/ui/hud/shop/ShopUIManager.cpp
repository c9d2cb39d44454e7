/*
 * Fills the shop panel with one entry per buyable offer and passes taps on them to the player's
 * ShopInteractionController. Open and UpdateList both go through LoadList, which destroys the old
 * entries and builds new ones from a sorted copy of the shop's list. A successful purchase removes
 * the offer from the shared list itself and rebuilds the panel. Each entry then colours its price
 * by the local player's current money.
 */
#include "ui/hud/shop/ShopUIManager.h"

#include "actors/money/MoneyController.h"
#include "actors/money/ShopInteractionController.h"
#include "actors/player/PlayerController.h"
#include "combat/impacts/Impact.h"
#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "ui/hud/PlayerUI.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Torvane {

REGISTER(GameShopItem);
REGISTER(ShopUIManager);

namespace {

// A spell offer carries its impact id as text in the first additionalInfo entry. An empty list, or
// text that gives no number, yields null, and Load then keeps the item's own metadata.
Shared<ImpactData> SpellOf(const GameShopItemInfo& info) {
    const std::optional<int> id = info.additionalInfo.empty() ? std::nullopt : ParseInt(info.additionalInfo.front());
    return id ? ImpactDataLibrary::Find(ImpactDataId(*id)) : nullptr;
}

} // namespace

void GameShopItem::Describe(Fields& f) {
    f("itemImage", itemImage);
    f("itemName", itemName);
    f("itemCost", itemCost);
    f("button", button);
}

Ref<ItemLibrary> GameShopItem::GetItemLibrary() const { return ItemLibrary::Current(); }

void GameShopItem::Load(Shared<GameShopItemInfo> info) {
    itemInfo = std::move(info);
    if (!itemInfo || !itemInfo->item) return;
    const Ref<ItemLibrary> library = GetItemLibrary();
    const Shared<ItemMetadata> metadata = library ? library->Find(itemInfo->item->GetItemId()) : nullptr;
    if (button) {
        // The shades are copied and written back with one member changed, so the button's other
        // state colours survive.
        Selectable::Shades shades = button->GetShades();
        shades.normal = itemInfo->item->GetColor();
        button->SetShades(shades);
    }
    UpdateCostColor();
    Ref<Texture> picture = metadata ? metadata->sprite : nullptr;
    std::string name = metadata ? metadata->name : std::string();
    // The spell's own icon and name take the place of the item metadata, which describes the item
    // and not the spell it holds.
    if (itemInfo->item.As<SpellItem>())
        if (const Shared<ImpactData> spell = SpellOf(*itemInfo)) {
            picture = spell->icon;
            name = spell->name;
        }
    if (itemImage) itemImage->sprite = picture;
    if (itemName) itemName->SetPlainText(name);
    // The text is rounded to whole numbers while the colour test uses the exact cost: 149.6 reads
    // as 150, yet 149.7 gold is enough for white.
    if (itemCost) itemCost->SetText(fmt::format("{0:.0f}", itemInfo->cost));
}

void GameShopItem::UpdateCostColor() {
    if (!itemCost || !itemInfo) return;
    const Ref<PlayerController> player = MatchLocalPlayer();
    // Without a player or a money controller the gold counts as 0, so any offer with a price above
    // 0 turns red. Gold equal to the cost stays white.
    const float gold = player && player->moneyController ? player->moneyController->MoneyCount() : 0;
    itemCost->color = itemInfo->cost > gold ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1);
}

void ShopUIManager::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("shopItemPrefab", shopItemPrefab);
    f("shopItemContrainer", shopItemContrainer);
    f("shopPanelAnimator", shopPanelAnimator);
    f("panel", panel);
}

void ShopUIManager::DescribeOperations(Operations& op) {
    op("Close", &ShopUIManager::Close);
    op("CloseShop", &ShopUIManager::CloseShop);
}

void ShopUIManager::CloseShop() {
    const Ref<PlayerController> player = playerUi ? playerUi->playerController : MatchLocalPlayer();
    // While the player is in the shop, closing goes through the interaction controller, which owns
    // inShop; hiding the panel alone would leave that state set. Otherwise the panel is closed
    // directly.
    if (player && player->shopInteractionController && player->shopInteractionController->inShop)
        player->shopInteractionController->CloseShop();
    else
        Close();
}

void ShopUIManager::WhenCreated() {
    if (panel) panel->SetActive(false);
}

void ShopUIManager::Open(Shared<GameShopItems> items) {
    LoadList(std::move(items));
    if (panel) panel->SetActive(true);
    if (shopPanelAnimator) {
        // The opposite trigger is cleared first, so a Close still pending cannot follow the new
        // Open. Close does the same the other way round.
        shopPanelAnimator->ResetTrigger("Close");
        shopPanelAnimator->SetTrigger("Open");
    }
}

void ShopUIManager::Close() {
    if (shopPanelAnimator) {
        shopPanelAnimator->ResetTrigger("Open");
        shopPanelAnimator->SetTrigger("Close");
    }
    if (panel) panel->SetActive(false);
}

void ShopUIManager::ClearList() {
    for (const Ref<GameShopItem>& item : shopItems)
        if (item) item->Host()->Destroy();
    shopItems.clear();
}

void ShopUIManager::LoadList(Shared<GameShopItems> items) {
    ClearList();
    itemsList = std::move(items);
    if (!itemsList || !shopItemPrefab) return;
    // Sorting works on a copy because itemsList is shared with the shop, whose order must not
    // change. The sort is stable: rarities 2, 0, 2, 1 become 0, 1, 2, 2 with the two equal offers
    // in their old order. Null offers sort as 0 and are skipped below.
    GameShopItems sorted = *itemsList;
    std::ranges::stable_sort(sorted, {}, [](const Shared<GameShopItemInfo>& info) {
        return info && info->item ? int(info->item->rarity) : 0;
    });
    for (const Shared<GameShopItemInfo>& info : sorted) {
        if (!info || !info->IsBuyable()) continue;
        const Ref<GameShopItem> entry = Instantiate(shopItemPrefab, shopItemContrainer);
        entry->Load(info);
        // The click holds the offer itself, not its position, since positions in the sorted copy
        // differ from those in itemsList.
        if (entry->button) entry->button->Clicked.Add(this, [this, info] { BuyItem(info); });
        shopItems.push_back(entry);
    }
}

void ShopUIManager::BuyItem(Shared<GameShopItemInfo> info) {
    const Ref<PlayerController> player = playerUi ? playerUi->playerController : MatchLocalPlayer();
    const Ref<ShopInteractionController> shop = player ? player->shopInteractionController : nullptr;
    // The info parameter holds its own share of the offer, which keeps it alive while the list
    // entry and the button that held it are removed.
    if (shop && info && shop->BuyItem(*info)) {
        if (itemsList) std::erase(*itemsList, info);
        LoadList(itemsList);
    }
    // Runs after a refused purchase too, so the prices match the current money either way.
    for (const Ref<GameShopItem>& item : shopItems)
        if (item) item->UpdateCostColor();
}

} // namespace Torvane
