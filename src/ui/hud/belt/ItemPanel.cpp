/*
 * Shows the items near the player as a list of rows and picks one up when its row is tapped. The
 * panel waits for the HUD's OnInit, then subscribes to the player's item picker. Each list the
 * picker reports is stripped of nulls and repeats, compared with the present rows and, if it
 * differs, sorted and built anew. The rows in currentElements are owned by the panel, which
 * destroys them on a rebuild, on an empty list or after a tap.
 */
#include "ui/hud/belt/ItemPanel.h"

#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/widgets/Button.h"
#include "items/inventory/ItemPicker.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"
#include "ui/hud/PlayerUI.h"

#include <algorithm>

namespace Torvane {

REGISTER(ItemPanelElement);
REGISTER(ItemPanel);

void ItemPanelElement::Describe(Fields& f) {
    f("button", button);
    f("image", image);
    f("name", name);
}

// The link is replaced even by null, but null leaves the old picture and name in place. Spell
// items take icon and name from their impact data and are coloured by spell level; other items use
// their metadata and rarity. Both numbers go through the same LevelToColor, and the item's own
// name stands in where data is absent.
void ItemPanelElement::LoadItem(Ref<NetworkBehaviourItem> item) {
    itemLink = item;
    if (!item) return;
    const Ref<SpellLibrary> spells = SpellLibrary::Current();
    if (const Ref<SpellItem> spellItem = item.As<SpellItem>()) {
        const Shared<ImpactData> data = spellItem->spell ? spellItem->spell->GetImpactData() : nullptr;
        if (image && data) image->sprite = data->icon;
        if (name) {
            name->SetPlainText(data ? data->name : spellItem->Name());
            if (spells) name->color = spells->LevelToColor(spellItem->spellLevel);
        }
        return;
    }
    const Shared<ItemMetadata> metadata = item->Metadata();
    if (image && metadata) image->sprite = metadata->sprite;
    if (name) {
        name->SetPlainText(metadata ? metadata->name : item->Name());
        if (spells) name->color = spells->LevelToColor(int(item->rarity));
    }
}

void ItemPanel::Describe(Fields& f) {
    f("itemPanelElementPrefab", itemPanelElementPrefab);
    f("container", container);
    f("allowedToOpen", allowedToOpen);
    f("playerUi", playerUi);
}

void ItemPanel::DescribeOperations(Operations& op) { op("ToggleAllownaceToOpen", &ItemPanel::ToggleAllownaceToOpen); }

// Bound once the HUD has its player.
void ItemPanel::WhenCreated() {
    if (playerUi) playerUi->OnInit.Add(this, &ItemPanel::OnHudInit);
}

void ItemPanel::OnHudInit() { Init(playerUi); }

void ItemPanel::Init(Ref<PlayerUI> ui) {
    // Kept because WhenDestroyed finds the picker through this same HUD when it unsubscribes.
    playerUi = ui;
    ClearContainer();
    const Ref<PlayerController> player = ui ? ui->playerController : nullptr;
    if (player && player->itemPicker) player->itemPicker->NearItemListUpdated.Add(this, &ItemPanel::UpdateItemPanel);
}

void ItemPanel::WhenDestroyed() {
    const Ref<PlayerController> player = playerUi ? playerUi->playerController : nullptr;
    if (player && player->itemPicker) player->itemPicker->NearItemListUpdated.RemoveAll(this);
}

// The same items as the rows show, in any order; an item listed twice counts once.
bool ItemPanel::Shows(const std::vector<Ref<NetworkBehaviourItem>>& items) const {
    const auto shown = [&](const Ref<NetworkBehaviourItem>& item) {
        return std::ranges::any_of(currentElements,
                                   [&](const Ref<ItemPanelElement>& row) { return row && row->itemLink == item; });
    };
    const auto listed = [&](const Ref<ItemPanelElement>& row) {
        return row && std::ranges::find(items, row->itemLink) != items.end();
    };
    // Both directions are needed. With rows A and B and the list now just A, each listed item has
    // a row, yet B's row is stale, so the second test fails. A null row fails it as well and so
    // forces a rebuild.
    return std::ranges::all_of(items, shown) && std::ranges::all_of(currentElements, listed);
}

void ItemPanel::UpdateItemPanel(const std::vector<Ref<NetworkBehaviourItem>>& items) {
    // Lists that arrive while the panel is barred are dropped, not stored.
    if (!allowedToOpen) return;
    std::vector<Ref<NetworkBehaviourItem>> near;
    // The list A, null, A, B becomes A, B, in the order of first appearance.
    for (const Ref<NetworkBehaviourItem>& item : items)
        if (item && std::ranges::find(near, item) == near.end()) near.push_back(item);
    if (near.empty()) {
        Host()->SetActive(false);
        ClearContainer();
        return;
    }
    // Comes before the comparison, so that a panel hidden by ToggleAllownaceToOpen reappears even
    // if its old rows still match.
    if (!Host()->IsActiveSelf()) Host()->SetActive(true);
    // Rows are kept only while they show these very items: another item in a row's place would be picked by its tap.
    if (Shows(near)) return;
    ClearContainer();
    // Highest rarity first. The stable sort keeps the picker's order among equals: rarities 1, 3,
    // 1, 2 become 3, 2, 1, 1 with the earlier 1 still ahead.
    std::ranges::stable_sort(near, [](const Ref<NetworkBehaviourItem>& a, const Ref<NetworkBehaviourItem>& b) {
        return int(a->rarity) > int(b->rarity);
    });
    for (const Ref<NetworkBehaviourItem>& item : near) AddRow(item);
}

void ItemPanel::AddRow(Ref<NetworkBehaviourItem> item) {
    if (!itemPanelElementPrefab || !container) return;
    const Ref<ItemPanelElement> row = Instantiate(itemPanelElementPrefab, container->Host());
    currentElements.push_back(row);
    row->LoadItem(item);
    if (!row->button) return;
    // The row leaves at once, without waiting for the picker's next list. Erasing by value does
    // nothing if the row has already left the list. Should the item still be near afterwards, the
    // next list no longer matches the rows and its row is built again.
    row->button->Clicked.Add(this, [this, row, item] {
        const Ref<PlayerController> player = playerUi ? playerUi->playerController : nullptr;
        if (player && player->itemPicker && item) player->itemPicker->PickItem(item);
        std::erase(currentElements, row);
        if (row) row->Host()->Destroy();
    });
}

void ItemPanel::ClearContainer() {
    for (const Ref<ItemPanelElement>& row : currentElements)
        if (row) row->Host()->Destroy();
    currentElements.clear();
}

// Barring hides the panel but keeps its rows. Allowing it again shows nothing by itself; the next
// list from the picker does.
void ItemPanel::ToggleAllownaceToOpen() {
    allowedToOpen = !allowedToOpen;
    if (!allowedToOpen) Host()->SetActive(false);
}

} // namespace Torvane
