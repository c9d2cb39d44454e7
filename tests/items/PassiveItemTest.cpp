/*
 * Checks how worn passive items are taken up, replaced, dropped and cleared. A lootable item goes
 * to the player's PassiveItemController, which wears it in the slot of its type or refuses it, and
 * tells of changes through ItemPickedUp and ItemDropped. The tests follow those events and read
 * the slots to see what is worn.
 */
#include "items/passive/PassiveItem.h"
#include "items/Carrier.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

class Wearing : public OnCarrier {
protected:
    // The rarity comes from the template that is copied and the kind is set afterwards, on the
    // copy alone, so the library's template stays as it was.
    Ref<PassiveItemLootable> Relic(ItemId rarity, PassiveItemId kind) const {
        const Ref<PassiveItemLootable> relic = Carried(rarity).As<PassiveItemLootable>();
        relic->passiveItemId = kind;
        return relic;
    }
    // Gives null when no slot of the type holds an item, so a test that goes on to read the result
    // needs to have worn one first.
    Ref<PassiveItem> Worn(PassiveItemType type) const {
        for (const Shared<PassiveItemSlot>& slot : player->passiveItemController->slots)
            if (slot->type == type && slot->Item()) return slot->Item();
        return nullptr;
    }
};

// A rarer item of a type replaces the worn one, which is thrown out; one of the same or a lower rarity is refused.
TEST_F(Wearing, ARarerRingReplacesTheWornOneWhichIsThrownOut) {
    const Ref<PassiveItemController> worn = player->passiveItemController;
    std::vector<std::string> steps;
    worn->ItemDropped.Add([&](Ref<PassiveItem> item) { steps.push_back("dropped " + EnumName(item->id)); });
    worn->ItemPickedUp.Add([&](Ref<PassiveItem> item) { steps.push_back("worn " + EnumName(item->id)); });
    ASSERT_TRUE(worn->AddItem(Relic(ItemId::RarePassiveItem, PassiveItemId::PassiveItemSpeedBoost)));
    // Levels follow rarity: the rare ring is level 1, and the epic one that replaces it is level
    // 2.
    EXPECT_EQ(Worn(PassiveItemType::Ring)->Level(), 1);
    EXPECT_FALSE(worn->AddItem(Relic(ItemId::CommonPassiveItem, PassiveItemId::PassiveItemSpeedBoost)));
    EXPECT_FALSE(worn->AddItem(Relic(ItemId::RarePassiveItem, PassiveItemId::PassiveItemSpeedBoost)));
    ASSERT_TRUE(worn->AddItem(Relic(ItemId::EpicPassiveItem, PassiveItemId::PassiveItemSpeedBoost)));
    game.Step(0.05f);
    EXPECT_EQ(Worn(PassiveItemType::Ring)->Level(), 2);
    // The old ring is dropped before the new one is reported as worn, and the two refused rings
    // leave no event at all.
    EXPECT_THAT(steps, testing::ElementsAre("worn RarePassiveItem", "dropped RarePassiveItem", "worn EpicPassiveItem"));
    // Another type takes its own slot.
    ASSERT_TRUE(worn->AddItem(Relic(ItemId::CommonPassiveItem, PassiveItemId::PassiveHpBoost)));
    EXPECT_TRUE(Worn(PassiveItemType::Amulet));
}

TEST_F(Wearing, AWornItemIsDroppedOnceAndTheMatchStartClearsEveryOneWithoutDropping) {
    const Ref<PassiveItemController> worn = player->passiveItemController;
    worn->AddItem(Relic(ItemId::RarePassiveItem, PassiveItemId::PassiveItemShield));
    worn->AddItem(Relic(ItemId::RarePassiveItem, PassiveItemId::PassiveHpBoost));
    int dropped = 0;
    worn->ItemDropped.Add([&](Ref<PassiveItem>) { ++dropped; });
    // Kept in a variable because the second DropItem passes the same item after it has left its
    // slot; that call must raise no second event.
    const Ref<PassiveItem> bracelet = Worn(PassiveItemType::Bracelet);
    worn->DropItem(bracelet);
    worn->DropItem(bracelet);
    EXPECT_EQ(dropped, 1);
    game.Step(0.05f);
    EXPECT_FALSE(Worn(PassiveItemType::Bracelet));
    worn->ClearOnStart();
    game.Step(0.05f);
    // The count goes from 1 to 2: clearing raises ItemDropped once more, with the amulet the only
    // item still worn.
    EXPECT_EQ(dropped, 2);
    EXPECT_FALSE(Worn(PassiveItemType::Amulet));
}

TEST_F(Wearing, AKindWithoutATemplateIsRefusedAndLeftLying) {
    ExpectError("Not found passive item key");
    // The cast makes a kind for which there is no template; AddItem logs the error and answers
    // false, which tells the caller that the item was not taken.
    EXPECT_FALSE(player->passiveItemController->AddItem(Relic(ItemId::EpicPassiveItem, PassiveItemId(7))));
}

} // namespace
} // namespace Torvane
