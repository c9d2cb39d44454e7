#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Image.h"
#include "items/Carrier.h"
#include "items/passive/PassiveItem.h"
#include "support/Relics.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/items/PassiveItemPanel.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped player in the battle's hub, with his HUD and its worn-items panel bound to him.
class WornItems : public OnCarrier {
protected:
    WornItems() {
        const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(player);
        panel = hud->FindInChildren<PassiveItemControllerUi>(Inactive::Include);
        panel->Init(player->passiveItemController);
        game.Step(0.1f);
    }

    Ref<PassiveItemControllerUi> panel;
};

// The bar beside the bag shows each worn slot: faint while empty, the item's picture while worn, faint again once
// the item is thrown away.
TEST_F(WornItems, TheBarBesideTheBagMirrorsEachWornSlot) {
    ASSERT_EQ(panel->slotsBar.size(), 3u);
    const std::vector<Shared<PassiveItemSlot>>& worn = player->passiveItemController->slots;
    for (size_t i = 0; i < worn.size(); ++i) {
        const Ref<Image> picture = panel->slotsBar[i]->FindComponent<Image>();
        EXPECT_EQ(panel->slotsBar[i]->slotItemType, worn[i]->type);
        EXPECT_EQ(picture->sprite, panel->slotsBar[i]->defaultSprite);
        EXPECT_FLOAT_EQ(picture->color.a, 0.25f);
    }

    ASSERT_TRUE(Wear(player, ItemId::RarePassiveItem, PassiveItemId::PassiveHpBoost));
    const auto wearing = std::ranges::find_if(worn, [](const auto& slot) { return bool(slot->Item()); });
    ASSERT_NE(wearing, worn.end());
    const Ref<PassiveItemSlotUi> shown = panel->slotsBar[size_t(wearing - worn.begin())];
    const Ref<PassiveItem> item = (*wearing)->Item();
    EXPECT_EQ(shown->FindComponent<Image>()->sprite, item->icon);
    EXPECT_FLOAT_EQ(shown->FindComponent<Image>()->color.a, 1);
    for (const Ref<PassiveItemSlotUi>& other : panel->slotsBar)
        if (other != shown) {
            EXPECT_FLOAT_EQ(other->FindComponent<Image>()->color.a, 0.25f);
        }

    player->passiveItemController->DropItem(item);
    game.Step(0.1f);
    EXPECT_EQ(shown->FindComponent<Image>()->sprite, shown->defaultSprite);
    EXPECT_FLOAT_EQ(shown->FindComponent<Image>()->color.a, 0.25f);
}

// The bag's passive cells: a worn ring takes the first free ring cell and nothing else, a ring icon dropped on another
// kind of cell goes back, and a click on the icon throws the ring into the world once and empties its cell.
TEST_F(WornItems, ARingTakesARingCellGoesBackFromAnAmuletsAndAClickThrowsItAway) {
    const auto cellOf = [&](PassiveItemType type) {
        Ref<PassiveItemDropTarget> found;
        for (const Ref<PassiveItemDropTarget>& cell : panel->slotsInvenroty)
            if (!found && cell->slotType == type) found = cell;
        return found;
    };
    const Ref<PassiveItemDropTarget> ringCell = cellOf(PassiveItemType::Ring),
                                     amuletCell = cellOf(PassiveItemType::Amulet);
    ASSERT_TRUE(ringCell && amuletCell);

    ASSERT_TRUE(Wear(player, ItemId::RarePassiveItem, PassiveItemId::PassiveItemSpeedBoost));
    game.Step(0.1f);
    for (const Ref<PassiveItemDropTarget>& cell : panel->slotsInvenroty)
        EXPECT_EQ(cell->IsEmpty(), cell != ringCell) << EnumName(cell->slotType);
    const Ref<PassiveItemDraggable> icon = ringCell->snappedObjects.front().As<PassiveItemDraggable>();
    ASSERT_TRUE(icon && icon->Item());
    EXPECT_EQ(icon->Item()->itemType, PassiveItemType::Ring);
    EXPECT_EQ(ringCell->FindComponent<PassiveSlotController>()->slotGraphic->sprite,
              ringCell->FindComponent<PassiveSlotController>()->full);

    amuletCell->Snap(icon);
    EXPECT_TRUE(amuletCell->IsEmpty());
    EXPECT_FALSE(ringCell->IsEmpty()) << "back in its own cell";

    int dropped = 0;
    player->passiveItemController->ItemDropped.Add([&](Ref<PassiveItem>) { ++dropped; });
    icon->ClickResolve();
    game.Step(0.1f);
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(ringCell->IsEmpty());
    EXPECT_FALSE(icon);
    const Ref<PassiveSlotController> frame = ringCell->FindComponent<PassiveSlotController>();
    EXPECT_EQ(frame->slotGraphic->sprite, frame->empty) << "the cell's frame shows it empty again";
    EXPECT_EQ(frame->slotGraphic->color, frame->defaultColor);
}

} // namespace
} // namespace Torvane
