/*
 * Checks a player's item handling from end to end on the OnCarrier fixture: library look-ups and
 * weighted draws, stacking in the inventory, belt links, timed use with cooldowns, and spawn calls
 * as they come in over the network. An added item joins or opens a stack, a new stack of
 * consumables links itself to a belt slot, and using that slot takes one item from the stack after
 * a delay. The timed tests move the clock with game.Step, so the order and length of the steps
 * decide what they see. Template gives the library's shared object, whereas Carried makes a copy
 * for each item added.
 */
#include "actors/input/InputManager.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "items/Carrier.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/world/ItemKinds.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/values/NetData.h"
#include "net/transport/records/RpcData.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"
#include "spells/quickslots/QuickSlotController.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

#include <map>

namespace Torvane {
namespace {

TEST_F(OnCarrier, EveryItemKindHasASpawnableTemplateOfItsOwnKindAndClass) {
    const Ref<ItemLibrary> library = ItemLibrary::Current();
    // Walking the enum's own table covers a kind that is added later without a change here: the
    // test fails until the library has metadata for it.
    for (const EnumTable::Entry& entry : EnumTableOf<ItemId>().Entries()) {
        const Shared<ItemMetadata> metadata = library->Find(ItemId(entry.value));
        ASSERT_TRUE(metadata) << entry.name;
        EXPECT_EQ(metadata->prefab->GetItemId(), ItemId(entry.value)) << entry.name;
        EXPECT_TRUE(metadata->sprite) << entry.name;
        EXPECT_FALSE(metadata->name.empty()) << entry.name;
        const bool isSpell = metadata->type == ItemType::SpellItem;
        // Class and type must agree in both directions: a spell kind without the SpellItem class
        // fails, and so does any other kind that has it.
        EXPECT_EQ(bool(metadata->prefab.As<SpellItem>()), isSpell) << entry.name;
        if (isSpell) {
            EXPECT_EQ(metadata->prefab->stackSize.value, 1) << entry.name;
        }
    }
    // A spell level is the number of its rarity, so level 2 must find the item of ItemRarity(2).
    for (int level = 0; level <= 3; ++level) {
        ASSERT_TRUE(library->GetSpellItem(level)) << level;
        EXPECT_EQ(library->GetSpellItem(level)->rarity, ItemRarity(level));
    }
    EXPECT_EQ(library->GetItemByType<MoneyItem>()->id, ItemId::MoneyItem);
    // No consumable is legendary, and the draw then answers null instead of falling back to
    // another rarity, so a caller that names a rarity has to expect null.
    EXPECT_EQ(library->GetRandomItem(ItemType::Consumable, ItemRarity::Legendary), nullptr);
}

// The draw takes the first candidate whose stretch of the running sum holds it; a weight of zero is never drawn
// past its boundary, and a kind that stops being spawnable leaves the draws but not the look-ups.
TEST_F(OnCarrier, DrawsFollowTheWeightsAndTheSpawnableSettingOfTheMoment) {
    const Ref<ItemLibrary> library = ItemLibrary::Current();
    std::map<ItemId, int> drawn;
    for (int i = 0; i < 3000; ++i) ++drawn[library->GetRandomItem(ItemType::Consumable)->id];
    // Weights 3, 2 and 1.
    EXPECT_NEAR(drawn[ItemId::SmallPotion] / 3000.0, 0.5, 0.05);
    // Weight 1 of a sum of 6 is 1/6, about 500 of the 3000 draws; the margin of 0.04 lets that
    // count stray by 120.
    EXPECT_NEAR(drawn[ItemId::HugePotion] / 3000.0, 1 / 6.0, 0.04);
    Template(ItemId::SmallPotion)->isSpawnable.OverrideValue(false);
    // Small potions made up half of the draws before, so 200 draws without one cannot be luck.
    for (int i = 0; i < 200; ++i) EXPECT_NE(library->GetRandomItem(ItemType::Consumable)->id, ItemId::SmallPotion);
    EXPECT_TRUE(library->Find(ItemId::SmallPotion));
    // The setting was changed on the library's own template, not on a copy, so it is put back.
    Template(ItemId::SmallPotion)->isSpawnable.OverrideValue(true);
}

TEST_F(OnCarrier, SixteenStacksFillTheInventoryAndAFullStackOpensAnother) {
    EXPECT_TRUE(Add(ItemId::SmallPotion));
    EXPECT_TRUE(Add(ItemId::SmallPotion));
    ASSERT_EQ(inventory->itemStacks.size(), 1u);
    EXPECT_EQ(inventory->itemStacks[0]->Amount(), 2);
    // A spell item's stack holds one, so each of these opens its own: 1 stack of potions and 15 of
    // spells make 16.
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(Add(ItemId::CommonSpellItem)) << i;
    EXPECT_TRUE(inventory->IsFilled());
    // The 17th stack is refused; the potions' stack still takes more, up to its size of 5.
    EXPECT_FALSE(Add(ItemId::MediumPotion));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Add(ItemId::SmallPotion));
    // The three before took the stack from 2 to 5, so this potion would need a 17th stack.
    // IsFilled thus means that no new stack fits, not that every add fails.
    EXPECT_FALSE(Add(ItemId::SmallPotion));
    EXPECT_EQ(inventory->itemStacks.size(), 16u);
}

TEST_F(OnCarrier, TheStartOfAMatchEmptiesTheStacksLastFirstOneItemAtATime) {
    Add(ItemId::SmallPotion);
    Add(ItemId::SmallPotion);
    Add(ItemId::FlairScroll);
    std::vector<std::pair<ItemId, int>> removals;
    inventory->OnListRemove.Add([&](Shared<ItemStack> stack) {
        // MoneyItem is a marker here for a stack that is already empty when the event comes;
        // ItemsId is asked only of a stack that still holds something.
        removals.emplace_back(stack->IsEmpty() ? ItemId::MoneyItem : stack->ItemsId(), stack->Amount());
    });
    inventory->OnGameStart();
    EXPECT_TRUE(inventory->itemStacks.empty());
    // The event comes after the item has left. The scroll's stack, added last, goes from 1 to 0;
    // then the potions' stack goes from 2 to 1, still with its kind, and from 1 to 0.
    const std::vector<std::pair<ItemId, int>> expected{
        {ItemId::MoneyItem, 0}, {ItemId::SmallPotion, 1}, {ItemId::MoneyItem, 0}};
    EXPECT_EQ(removals, expected);
}

// Storing a spell must tell the truth: a full inventory refuses it and keeps no hidden copy behind.
TEST_F(OnCarrier, AStoredSpellBecomesAHiddenSpellItemUnlessTheInventoryIsFull) {
    const Ref<Spell> spell = SpellLibrary::Current()->FindSpellPrefab(ImpactDataId::RimeVolley);
    ASSERT_TRUE(inventory->AddSpellToInventory(spell, 2));
    const Ref<SpellItem> stored = inventory->itemStacks[0]->FirstOrDefaultItem()->ItemObject().As<SpellItem>();
    ASSERT_TRUE(stored);
    // The item refers to the same prefab that was passed in, and the level is kept on the item
    // itself.
    EXPECT_EQ(stored->spell, spell);
    EXPECT_EQ(stored->spellLevel, 2);
    EXPECT_FALSE(stored->Host()->IsActive());
    // IsFilled is looked at once per pass of six adds, so the last pass may run on into refusals,
    // whose results are ignored.
    while (!inventory->IsFilled())
        Add(ItemId::SmallPotion), Add(ItemId::FlairScroll), Add(ItemId::HugePotion), Add(ItemId::MediumPotion),
            Add(ItemId::TeleportScroll), Add(ItemId::RareSpellItem);
    // Carried hangs its copy under the player before AddItem decides, so the children are counted
    // only once the filling is over.
    const size_t children = player->Host()->Children().size();
    EXPECT_FALSE(inventory->AddSpellToInventory(spell, 1));
    EXPECT_EQ(player->Host()->Children().size(), children);
    // Two calls of AddSpellToInventory, two lines: the refused one logs its attempt too, and the
    // plain adds of the loop do not.
    EXPECT_EQ(CountLogged("Adding item to inventory"), 2);
}

TEST_F(OnCarrier, ANewConsumableStackTakesTheFirstEmptyQuickSlotAndASpellItemNone) {
    // The spell item goes in first and takes stack 0 but no slot, so stack numbers run one ahead
    // of slot numbers: stack 1 is on slot 0 and stack 2 on slot 1.
    Add(ItemId::CommonSpellItem);
    Add(ItemId::SmallPotion);
    Add(ItemId::FlairScroll);
    EXPECT_EQ(belt->quickSlots[0]->ItemStackLink(), inventory->itemStacks[1]);
    EXPECT_EQ(belt->quickSlots[1]->ItemStackLink(), inventory->itemStacks[2]);
    EXPECT_TRUE(belt->quickSlots[2]->IsEmpty());
    // The link is held on both sides, so emptying the slot further down must also clear the
    // stack's side.
    EXPECT_EQ(inventory->itemStacks[1]->ConnectedSlot(), belt->quickSlots[0]);
    // A spell item on a slot of potions empties the slot and leaves it empty.
    belt->quickSlots[0]->AddItemLink(inventory->itemStacks[0]);
    EXPECT_TRUE(belt->quickSlots[0]->IsEmpty());
    EXPECT_FALSE(inventory->itemStacks[1]->ConnectedSlot());
    EXPECT_EQ(belt->FilledSlotCount(), 1);
}

// The belt's medkit group with 10 s: a use of either potion blocks both, and the engine time at start-up counts
// from -10 s.
TEST_F(OnCarrier, CooldownGroupsFollowTheirSwitches) {
    const auto& potion = *Template(ItemId::SmallPotion).As<ConsumableItem>();
    const auto& other = *Template(ItemId::MediumPotion).As<ConsumableItem>();
    const auto& scroll = *Template(ItemId::FlairScroll).As<ConsumableItem>();
    // In the second row only the medkit switch is on: a small potion blocks the medium one but not
    // the scroll. In the last row no group is on, and a used potion does not even block itself.
    const struct {
        bool medkits, scrolls;
        const ConsumableItem* used;
        bool potionBlocked, otherBlocked, scrollBlocked;
    } cases[] = {{true, true, &potion, true, true, true},
                 {true, false, &potion, true, true, false},
                 {false, true, &scroll, false, false, true},
                 {false, false, &potion, false, false, false}};
    for (const auto& c : cases) {
        // Each row gets a new object, so that no row sees the use made in the one before.
        QuickSlotsCooldown cooldown(c.medkits, c.scrolls, 10, ItemLibrary::Current());
        game.Step(1);
        EXPECT_FALSE(cooldown.IsOnCooldown(potion));
        cooldown.SetOnCooldown(*c.used);
        EXPECT_EQ(cooldown.IsOnCooldown(potion), c.potionBlocked) << c.medkits << c.scrolls;
        EXPECT_EQ(cooldown.IsOnCooldown(other), c.otherBlocked) << c.medkits << c.scrolls;
        EXPECT_EQ(cooldown.IsOnCooldown(scroll), c.scrollBlocked) << c.medkits << c.scrolls;
        // Right after the use the whole cooldown is still ahead, which reads as 1.
        if (c.potionBlocked) {
            EXPECT_FLOAT_EQ(cooldown.CooldownPercent(potion), 1);
        }
        // A little over the 10 s, so that the check does not hang on rounding at the very end of
        // the cooldown.
        game.Step(10.1f);
        EXPECT_FALSE(cooldown.IsOnCooldown(potion));
    }
}

TEST_F(OnCarrier, APotionSlowsItsUserWhileInUseAndIsThenUsedUpOneAtATime) {
    Add(ItemId::SmallPotion);
    Add(ItemId::SmallPotion);
    Add(ItemId::MediumPotion);
    std::vector<ItemId> used;
    belt->OnItemUsed.Add([&](ItemId id) { used.push_back(id); });
    // Read before the use starts, so that the slowing is measured against the player's own speed
    // and not a fixed number.
    const float speed = player->movementController->ActorMoveForce()->CurrentSpeed();
    belt->UseQuickSlot(0);
    ASSERT_TRUE(belt->usingItem);
    game.Step(0.1f);
    EXPECT_FLOAT_EQ(player->movementController->ActorMoveForce()->CurrentSpeed(), speed * 0.4f);
    // This makes 1.9 s of use, and the potion is not yet spent; the next 0.2 s bring it to 2.1 s,
    // past the end of the use.
    game.Step(1.8f);
    EXPECT_TRUE(used.empty());
    game.Step(0.2f);
    EXPECT_EQ(used, std::vector{ItemId::SmallPotion});
    EXPECT_FALSE(belt->usingItem);
    game.Step(0.1f);
    EXPECT_FLOAT_EQ(player->movementController->ActorMoveForce()->CurrentSpeed(), speed);
    EXPECT_EQ(inventory->itemStacks[0]->Amount(), 1);
    // The other potion shares the 10 s cooldown that began with the first use.
    belt->UseQuickSlot(1);
    EXPECT_FALSE(belt->usingItem);
    // Now 10.2 s have passed since the first use began but only about 8 s since it ended, so this
    // passes only if the cooldown counts from the beginning.
    game.Step(8);
    belt->UseQuickSlot(1);
    EXPECT_TRUE(belt->usingItem);
    game.Step(2.1f);
    // The medium potion was the only one of its stack: with it the stack goes, and its slot is
    // freed.
    EXPECT_EQ(inventory->itemStacks.size(), 1u);
    EXPECT_TRUE(belt->quickSlots[1]->IsEmpty());
}

TEST_F(OnCarrier, DroppingTheStackInUseInterruptsItAndKeepsTheCooldown) {
    Add(ItemId::SmallPotion);
    int interrupted = 0;
    belt->OnItemUseInterrupted.Add([&] { ++interrupted; });
    belt->UseQuickSlot(0);
    inventory->dropItemModule->DropItem(inventory->itemStacks[0], false);
    EXPECT_EQ(interrupted, 1);
    EXPECT_FALSE(belt->usingItem);
    EXPECT_TRUE(inventory->itemStacks.empty());
    // Longer than a use takes but well within the 10 s, so what refuses the new potion is the
    // cooldown of the interrupted use.
    game.Step(3);
    Add(ItemId::SmallPotion);
    belt->UseQuickSlot(0);
    EXPECT_FALSE(belt->usingItem);
}

TEST_F(OnCarrier, TheBeltOnlyAnswersOnTheBattleLayer) {
    Add(ItemId::SmallPotion);
    InputManager::SwitchLayer(InputLayerId::Inventory);
    belt->UseQuickSlot(0);
    EXPECT_FALSE(belt->usingItem);
}

// A spawn call comes from any peer: one for an item that this peer's library does not know, of a class other than
// its call's, with a spell level past the highest or a passive kind that does not exist, or under a spawn id already
// used, makes nothing; the others make their item.
TEST_F(OnCarrier, SpawnCallsOfUnknownOrMismatchedItemsMakeNothing) {
    AllowError("[ItemSpawnManager]");
    AllowError("Try spawn spell item without SpellItem component!");
    AllowError("which is already spawned.");
    const Ref<ItemSpawnManager> items = ItemSpawnManager::Current();
    const Vector3 at(0, 1, 3), none;
    const int spell = int(ImpactDataId::FrostShard);
    // The spawn id also labels the row in a failure message, and the last field tells whether an
    // item must come of the call.
    const struct {
        std::string method, spawnId;
        TaggedList more;
        bool made;
    } calls[] = {
        {"RpcSpawnConsumableItem", "potion", PackList(int(ItemId::SmallPotion), at, none, none), true},
        {"RpcSpawnConsumableItem", "unknown", PackList(9999, at, none, none), false},
        {"RpcSpawnConsumableItem", "spell as potion", PackList(int(ItemId::CommonSpellItem), at, none, none), false},
        {"RpcSpawnSpellItem", "spell", PackList(int(ItemId::CommonSpellItem), at, none, spell, 2, none), true},
        {"RpcSpawnSpellItem", "level 7", PackList(int(ItemId::CommonSpellItem), at, none, spell, 7, none), false},
        {"RpcSpawnSpellItem", "potion as spell", PackList(int(ItemId::SmallPotion), at, none, spell, 0, none), false},
        {"RpcSpawnPassiveItem", "ring", PackList(int(ItemId::CommonPassiveItem), at, none, none, 2), true},
        {"RpcSpawnPassiveItem", "kind 9", PackList(int(ItemId::CommonPassiveItem), at, none, none, 9), false},
    };
    for (const auto& [method, spawnId, more, made] : calls) {
        NetworkBase::RpcData call;
        call.methodName = method;
        // The spawn id is the first parameter of each call, so the rows list only what follows it.
        call.parameters = {Pack(spawnId)};
        call.parameters.insert(call.parameters.end(), more.begin(), more.end());
        // The call goes in through the NetworkView by its method name, as one from a peer would,
        // not straight to the manager's method.
        items->FindComponent<NetworkView>()->ExecuteRpc(call);
        EXPECT_EQ(items->spawnedItems.contains(spawnId), made) << spawnId;
    }
    const Ref<NetworkBehaviourItem> potion = items->spawnedItems.at("potion");
    NetworkBase::RpcData again;
    again.methodName = "RpcSpawnConsumableItem";
    // The same id with a different kind, so that an item put in place of the first would show.
    again.parameters = PackList(std::string("potion"), int(ItemId::HugePotion), at, none, none);
    items->FindComponent<NetworkView>()->ExecuteRpc(again);
    EXPECT_EQ(items->spawnedItems.at("potion"), potion) << "a used spawn id makes no second item";
    // The three rows marked as made: potion, spell and ring.
    EXPECT_EQ(items->spawnedItems.size(), 3u);
}

} // namespace
} // namespace Torvane
