/*
 * Plays the shipped HUD against a real player and checks the belt, the inventory, the spell
 * buttons and the panels together with the game state behind them. Every test starts with Play,
 * because player and hud are null until then and the helpers read both. Input goes in either
 * through the UI driver, as taps and finger moves that also step the game, or by calling a drop
 * target's Snap directly with the icon that would be dropped. The bag, the quick slots and the
 * spell slots hold the truth, while icons and cells are views of them, so many checks look at both
 * sides.
 */
#include "actors/input/InputManager.h"
#include "actors/interaction/InteractionBehaviour.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/player/PlayerController.h"
#include "engine/input/Input.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "items/chests/Chest.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/objects/NetworkView.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/quickslots/QuickSlotController.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/belt/ItemPanel.h"
#include "ui/hud/belt/QuickSlotViews.h"
#include "ui/hud/casting/CastBar.h"
#include "ui/hud/info/InfoWindows.h"
#include "ui/hud/items/InventoryView.h"
#include "ui/hud/maps/MapsController.h"
#include "ui/hud/spells/SpellDraggable.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/touch/MobileSelectController.h"
#include "ui/hud/touch/MobileUIController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped player as the local one with the shipped HUD, in a match of the preset given.
struct Belt : testing::Test {
    // A bag size other than 0 replaces the tuned one before the HUD binds the player.
    void Play(uint8_t preset, int bagSize = 0) {
        // The hub comes first, since the next line already goes through GameManager::instance.
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        // ASSERT_TRUE needs a function that returns void, so Play leaves the player and the HUD in
        // the fixture instead of returning them.
        ASSERT_TRUE(GameManager::instance->gameModePresetSelector->SwitchGameModePreset(preset));
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(0, 0.5f, 0), Quaternion());
        player->FindComponent<NetworkView>()->SetNetId(2001);
        if (bagSize) player->inventoryController->slotsLimit.value = bagSize;
        game.Step(0.1f);
        // The input layer is static state that many tests switch to Inventory, so it is set to
        // Battle here for every start.
        InputManager::SwitchLayer(InputLayerId::Battle);
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(player);
        game.Step(0.1f);
    }
    // Makes a new hidden copy of the item under the player for each call, so two calls with the
    // same id give two items that can share a stack. The result is the bag's own answer, false
    // when it refuses the item.
    bool Add(ItemId id) const {
        const Ref<NetworkBehaviourItem> copy = Instantiate(ItemLibrary::Current()->Find(id)->prefab, player->Host());
        copy->Host()->SetActive(false);
        return player->inventoryController->AddItem(id, copy);
    }
    // A spell book of that spell, and its icon in the inventory.
    Ref<ItemDraggable> AddBook(ImpactDataId spell, int level = 1) const {
        // Null has two meanings here: the bag refused the book, or the bag took it but no cell was
        // left to show an icon. A test that cares which one it was must also look at the bag's
        // stacks.
        const Ref<SpellItem> book =
            Instantiate(ItemLibrary::Current()->Find(ItemId::RareSpellItem)->prefab, player->Host()).As<SpellItem>();
        book->Host()->SetActive(false);
        // The spell is set before the book goes into the bag, so nothing that reacts to the new
        // item meets a book without one.
        book->InitSpellItem(spell, level);
        if (!player->inventoryController->AddItem(ItemId::RareSpellItem, book)) return nullptr;
        return IconOf(book);
    }
    // The open inventory with a book of the ember spell in it, and the second spell button emptied for it.
    Ref<ItemDraggable> OpenInventoryWithEmberBook() {
        // Slot 1 is the one behind the button at Controls/Spells/First; slot 0 belongs to the auto
        // attack. Emptied, it can take the ember spell by plain crafting, with nothing to swap
        // back into the bag.
        player->spellController->spellSlots.at(1)->RemoveSpell(true);
        Root()->ShowInventory();
        InputManager::SwitchLayer(InputLayerId::Inventory);
        game.Step(0.3f);
        const Ref<ItemDraggable> book = AddBook(ImpactDataId::EmberTouch);
        // Callers tap at the icon's screen position, so the HUD gets a step to settle before the
        // icon is handed out.
        game.Step(0.1f);
        return book;
    }
    // Finds an icon by the first item of its stack. Of two potions in one stack only the first
    // leads to the icon; asking for the second gives null, so callers pass the stack's
    // FirstOrDefaultItem.
    Ref<ItemDraggable> IconOf(const Ref<NetworkBehaviourItem>& item) const {
        for (const Ref<ItemInfo>& icon : Root()->inventoryView->itemInfoList)
            if (icon && icon->itemStack && icon->itemStack->FirstOrDefaultItem()->ItemObject() == item)
                return icon->FindComponent<ItemDraggable>();
        return nullptr;
    }
    // Looks at the first item of each stack in the bag. The cast gives null for potions and
    // scrolls, which are passed over, and a spell that sits in a spell slot does not count as
    // held.
    bool Holds(ImpactDataId spell) const {
        for (const Shared<ItemStack>& stack : player->inventoryController->itemStacks)
            if (const Ref<SpellItem> book = stack->FirstOrDefaultItem()->ItemObject().As<SpellItem>();
                book && book->spell && book->spell->impactDataId == spell)
                return true;
        return false;
    }
    Ref<PlayerUI> Root() const { return hud->FindComponent<PlayerUI>(); }
    Ref<MobileSelectController> Selection() const { return Root()->mobileUiController->mobileSelect; }
    bool Outlined() const { return hud->Child("Controls/Spells/First/Outline")->FindComponent<Image>()->IsEnabled(); }
    Ref<SceneObject> Cell(int index) const { return hud->Child("Controls/Belt/Slot" + std::to_string(index)); }
    Ref<QuickSlotDraggable> Icon(int index) const {
        return Cell(index)->Child("Icon")->FindComponent<QuickSlotDraggable>();
    }
    std::string Count(int index) const { return Cell(index)->Child("Icon/Count")->FindComponent<Label>()->Text(); }

    // Declared first and so destroyed last, after the driver, whose callback steps it, and after
    // the references to the player and the HUD.
    TestGame game;
    Ref<PlayerController> player;
    Ref<SceneObject> hud;
    // One driver frame is 0.02 seconds of game time, so Frames(15) lets 0.3 seconds pass and
    // Frames(2) 0.04.
    UiDriver ui{[this] { game.Step(0.02f); }};
};

// Preset 100 is the case without a belt; the tests that use the belt play preset 110. Both the
// hidden cell and the missing link are checked, since a cell could be hidden and still follow a
// slot.
TEST_F(Belt, OutsideTheBattleRoyaleTheCellsStayHiddenAndUnbound) {
    Play(100);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Cell(i)->IsActiveSelf()) << i;
        EXPECT_FALSE(Cell(i)->FindComponent<QuickSlotView>()->quickSlot) << i;
    }
}

// Relies on new consumables linking themselves to the belt in order: both potions share a stack in
// cell 0 and the scroll gets cell 1, while cells 2 and 3 stay empty.
TEST_F(Belt, ACellShowsItsConsumableAndCountAndATapUsesIt) {
    Play(110);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Cell(i)->IsActiveSelf()) << i;
    const Ref<Image> picture = Cell(0)->Child("Icon")->FindComponent<Image>();
    // Taken before anything is added, as the picture an unlinked cell must return to at the end.
    const Ref<Texture> empty = picture->sprite;
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    ASSERT_TRUE(Add(ItemId::FlairScroll));
    game.Step(0.1f);
    EXPECT_EQ(picture->sprite, ItemLibrary::Current()->Find(ItemId::SmallPotion)->sprite);
    EXPECT_EQ(Count(0), "2");
    // A stack of one shows an empty text, not "1".
    EXPECT_EQ(Count(1), "");
    int uses = 0;
    player->quickSlotController->OnItemUseStarted.Add([&](Ref<ConsumableItem>, float) { ++uses; });
    ui.Tap("Controls/Belt/Slot0/Icon");
    EXPECT_EQ(uses, 1);
    // The press must end with the tap, or the icon would stay drawn as held down.
    EXPECT_FALSE(Icon(0)->IsPressed());
    // An empty cell does nothing.
    ui.Tap("Controls/Belt/Slot3/Icon");
    EXPECT_EQ(uses, 1);
    // In the open inventory a tap unlinks the cell instead; the potions stay in the inventory.
    player->quickSlotController->InterruptItemUsing();
    InputManager::SwitchLayer(InputLayerId::Inventory);
    ui.Tap("Controls/Belt/Slot0/Icon");
    EXPECT_TRUE(player->quickSlotController->quickSlots[0]->IsEmpty());
    EXPECT_EQ(picture->sprite, empty);
    // Two stacks remain, potions and scrolls: unlinking clears the belt's cell and removes nothing
    // from the bag.
    EXPECT_EQ(player->inventoryController->itemStacks.size(), 2u);
}

// Works on the links between quick slots and stacks; the icon objects stay with their cells and
// just change their picture.
TEST_F(Belt, ABeltIconDroppedOnAnotherCellSwapsTheLinksOrMovesIntoAnEmptyOne) {
    Play(110);
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    ASSERT_TRUE(Add(ItemId::FlairScroll));
    // A reference to the live list, so the checks below see each change, while the two stacks are
    // copied out before the first drop as fixed points to compare with.
    const std::vector<Shared<QuickSlot>>& slots = player->quickSlotController->quickSlots;
    const Shared<ItemStack> potions = slots[0]->ItemStackLink(), scrolls = slots[1]->ItemStackLink();
    ASSERT_TRUE(potions && scrolls);
    Cell(1)->FindComponent<QuickSlotDropTarget>()->Snap(Icon(0));
    EXPECT_EQ(slots[0]->ItemStackLink(), scrolls);
    EXPECT_EQ(slots[1]->ItemStackLink(), potions);
    // After the swap the potions are in cell 1, so it is Icon(1) that carries them to cell 3. That
    // cell was empty, so nothing comes back and slot 1 ends up empty.
    Cell(3)->FindComponent<QuickSlotDropTarget>()->Snap(Icon(1));
    EXPECT_TRUE(slots[1]->IsEmpty());
    EXPECT_EQ(slots[3]->ItemStackLink(), potions);
    EXPECT_EQ(Cell(3)->Child("Icon")->FindComponent<Image>()->sprite,
              ItemLibrary::Current()->Find(ItemId::SmallPotion)->sprite);
}

// The near-items panel, fed as the player's picker feeds it every frame.
TEST_F(Belt, TheNearItemsPanelListsTheRarestFirstAndRebuildsWhenTheItemsChange) {
    Play(100);
    const Ref<ItemPanel> panel = hud->Child("Controls/NearItems")->FindComponent<ItemPanel>();
    // The rarity is set by hand, so the expected order does not hang on what the prefabs carry.
    const auto spawn = [&](ItemId id, ItemRarity rarity) {
        const Ref<NetworkBehaviourItem> item =
            Instantiate(ItemLibrary::Current()->Find(id)->prefab, Vector3(1, 0, 1), Quaternion());
        item->rarity = rarity;
        return item;
    };
    const Ref<NetworkBehaviourItem> potion = spawn(ItemId::SmallPotion, ItemRarity::Common),
                                    scroll = spawn(ItemId::FlairScroll, ItemRarity::Epic),
                                    other = spawn(ItemId::MediumPotion, ItemRarity::Rare);
    const auto rows = [&] {
        std::vector<std::string> names;
        for (const Ref<ItemPanelElement>& row : panel->currentElements) names.push_back(row->name->Text());
        return names;
    };
    const auto name = [](const Ref<NetworkBehaviourItem>& item) { return item->Metadata()->name; };
    // The potion is passed twice but gets one row, and the epic scroll stands above the common
    // potion although it came second.
    panel->UpdateItemPanel({potion, scroll, potion});
    EXPECT_EQ(rows(), (std::vector{name(scroll), name(potion)}));
    const Ref<ItemPanelElement> first = panel->currentElements.at(0);
    // The same two items in another order count as no change: the first row must be the very same
    // object, not an equal new one.
    panel->UpdateItemPanel({scroll, potion});
    EXPECT_EQ(panel->currentElements.at(0), first);
    // As many items, but not the same ones: the rows are made anew, so that none picks an item out of reach.
    panel->UpdateItemPanel({potion, other});
    EXPECT_EQ(rows(), (std::vector{name(other), name(potion)}));
    // An empty list both hides the panel and drops its rows, so no row is left over for an item
    // that is gone.
    panel->UpdateItemPanel({});
    EXPECT_FALSE(panel->Host()->IsActiveSelf());
    EXPECT_TRUE(panel->currentElements.empty());
    panel->UpdateItemPanel({scroll});
    EXPECT_TRUE(panel->Host()->IsActiveSelf());
    panel->ToggleAllownaceToOpen();
    EXPECT_FALSE(panel->Host()->IsActiveSelf());
    // With the panel switched off an update is ignored: the rows still name the scroll from the
    // last update before the switch, not the potion.
    panel->UpdateItemPanel({potion});
    EXPECT_EQ(rows(), (std::vector{name(scroll)}));
}

// In the open inventory a tap on a spell button sends its spell there; a full inventory says so and keeps it.
TEST_F(Belt, ATapOnASpellButtonInTheOpenInventoryStoresItsSpellUnlessTheInventoryIsFull) {
    Play(110);
    const Shared<SpellSlot> slot = player->spellController->spellSlots.at(1);
    ASSERT_TRUE(player->FindComponent<Runeweave>()->CraftSpell(*slot, ImpactDataId::EmberTouch, 0));
    // Read back from the slot before the spell moves, because after the second tap the slot has no
    // spell left to ask.
    const ImpactDataId id = slot->spell->impactDataId;
    InputManager::SwitchLayer(InputLayerId::Inventory);
    const Ref<InventoryController> inventory = player->inventoryController;
    // Each round offers six kinds and ignores refusals, since a kind may be turned down while
    // another still finds room. The limit of 100 rounds ends the loop if the bag never fills, and
    // the assertion after it then reports that.
    for (int i = 0; i < 100 && !inventory->IsFilled(); ++i)
        for (const ItemId kind : {ItemId::SmallPotion, ItemId::FlairScroll, ItemId::HugePotion, ItemId::MediumPotion,
                                  ItemId::TeleportScroll, ItemId::RareSpellItem})
            Add(kind);
    ASSERT_TRUE(inventory->IsFilled());
    ui.Tap("Controls/Spells/First/Button");
    // With no place in the bag the spell must stay in its slot; taking it out first would lose it.
    EXPECT_TRUE(slot->HasSpell());
    EXPECT_EQ(hud->Child("Feedback/InfoLine")->FindComponent<Label>()->Text(), "Inventory is full");
    // Removing one stack frees the single place that the stored spell needs, so the second tap
    // differs from the first in nothing else.
    inventory->RemoveAllItemsFromStack(inventory->itemStacks.back());
    ui.Tap("Controls/Spells/First/Button");
    EXPECT_FALSE(slot->HasSpell());
    // The spell comes back as a new book at the end of the list. Had another kind of item stood
    // there, the cast would give null and the assertion below would stop the test.
    const Ref<SpellItem> stored = inventory->itemStacks.back()->FirstOrDefaultItem()->ItemObject().As<SpellItem>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->spell->impactDataId, id);
}

// On a touch screen a tap chooses an inventory spell and a tap on a button puts it there: an empty slot crafts it, a
// slot with a spell swaps it into the inventory, and a spell that cannot go in that slot leaves everything as it was.
TEST_F(Belt, ASpellChosenInTheInventoryGoesToTheTappedButtonOrLeavesAllAsItWas) {
    Play(110);
    const Shared<SpellSlot> first = player->spellController->spellSlots.at(1);
    const Ref<ItemDraggable> book = OpenInventoryWithEmberBook();
    ASSERT_TRUE(book);
    ui.TapAt(Vector2(book->GetTransform()->Position()));
    EXPECT_EQ(Selection()->currentSelectedDraggable, book);
    EXPECT_TRUE(Outlined());
    ui.Frames(15);
    ui.Tap("Controls/Spells/First/Button");
    ASSERT_TRUE(first->HasSpell());
    EXPECT_EQ(first->spell->impactDataId, ImpactDataId::EmberTouch);
    // Crafting uses the book up, and it ends the choice and the outline with it.
    EXPECT_FALSE(Holds(ImpactDataId::EmberTouch));
    EXPECT_FALSE(Selection()->HasSelected());
    EXPECT_FALSE(Outlined());
    // A utility cannot take a plain slot: the slotted spell stays, and so does the book.
    const Ref<ItemDraggable> dash = AddBook(ImpactDataId::Blink);
    // Chosen by a direct call, so the tap that follows is the one under test and no double tap on
    // the icon can come into it.
    Selection()->SelectDraggable(dash);
    ui.Tap("Controls/Spells/First/Button");
    ASSERT_TRUE(first->HasSpell());
    EXPECT_EQ(first->spell->impactDataId, ImpactDataId::EmberTouch);
    EXPECT_TRUE(Holds(ImpactDataId::Blink));
    // Another plain spell swaps with the slotted one.
    const ImpactDataId other = ImpactDataId::RimeVolley;
    player->spellController->spellSlots.at(2)->RemoveSpell(true);
    Selection()->SelectDraggable(AddBook(other));
    ui.Tap("Controls/Spells/First/Button");
    // A swap has three parts: the new spell is in the slot, the old one is back in the bag as a
    // book, and the new one's book is gone.
    EXPECT_EQ(first->spell->impactDataId, other);
    EXPECT_TRUE(Holds(ImpactDataId::EmberTouch));
    EXPECT_FALSE(Holds(other));
    // Closing the inventory ends a choice, as does the chosen icon's going.
    Selection()->SelectDraggable(dash);
    // The helper left the inventory open, so this call shuts it.
    Root()->ShowInventory();
    EXPECT_FALSE(Selection()->HasSelected());
    int released = 0;
    // Added after the first release, so the count covers just the one caused by destroying the
    // icon.
    Selection()->OnDraggableDeselected.Add([&](Ref<ItemDraggable>) { ++released; });
    Selection()->SelectDraggable(dash);
    dash->Host()->Destroy();
    game.Step(0.02f);
    EXPECT_FALSE(Selection()->HasSelected());
    EXPECT_EQ(released, 1);
}

// The auto attack's zone takes only an auto attack, and keeps the slotted one when the inventory cannot take it back.
TEST_F(Belt, TheAutoAttackZoneKeepsItsSpellWhenTheInventoryIsFull) {
    Play(110);
    const Ref<SceneObject> fire = hud->Child("Controls/Fire/Magazine");
    const Ref<SpellSlotView> view = fire->FindComponent<SpellSlotView>();
    // The magazine object gets its draggable and its drop zone here. Both must point at the same
    // slot view, through which the zone reaches spell slot 0.
    view->spellDraggable = fire->AddComponent<SpellDraggable>([&](SpellDraggable& d) { d.spellSlotView = view; });
    const Ref<AutoAttackDropTarget> zone =
        fire->AddComponent<AutoAttackDropTarget>([&](AutoAttackDropTarget& z) { z.spellSlotView = view; });
    const Shared<SpellSlot> slot = player->spellController->spellSlots.at(0);
    const ImpactDataId held = ImpactDataId::StaticSpark, next = ImpactDataId::PebbleShot;
    slot->RemoveSpell(true);
    ASSERT_TRUE(player->runeweave->CraftSpell(*slot, held, 0));
    const Ref<ItemDraggable> book = AddBook(next);
    ASSERT_TRUE(book);
    // The ember spell is no auto attack, so the zone refuses it and its book stays in the bag,
    // where it goes on taking up a place.
    zone->Snap(AddBook(ImpactDataId::EmberTouch));
    EXPECT_EQ(slot->spell->impactDataId, held);
    while (!player->inventoryController->IsFilled()) Add(ItemId::HugePotion), Add(ItemId::FlairScroll);
    // The bag is full and the dropped book is still in it. The place that book would free is not
    // counted in advance, so the old spell has nowhere to go and the drop changes nothing.
    zone->Snap(book);
    EXPECT_EQ(slot->spell->impactDataId, held);
    EXPECT_TRUE(Holds(next));
    // One free place is enough: the same drop now puts the new spell in the slot and the old one
    // in the bag.
    player->inventoryController->RemoveAllItemsFromStack(player->inventoryController->itemStacks.back());
    zone->Snap(book);
    ASSERT_TRUE(slot->HasSpell());
    EXPECT_EQ(slot->spell->impactDataId, next);
    EXPECT_TRUE(Holds(held));
}

// What the inventory's cells, the belt's cells and the throw-away zone do with what is dropped on them.
TEST_F(Belt, DropsBetweenTheInventoryTheBeltAndTheSpellBar) {
    Play(110);
    Root()->ShowInventory();
    InputManager::SwitchLayer(InputLayerId::Inventory);
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    game.Step(0.1f);
    const std::vector<Shared<QuickSlot>>& slots = player->quickSlotController->quickSlots;
    // The potion linked itself to the first cell when it was added; this stack is the one followed
    // through all the drops below.
    const Shared<ItemStack> potions = slots[0]->ItemStackLink();
    ASSERT_TRUE(potions);
    // The last cell of the grid, far from the first cells that new icons take, so it is empty when
    // things are dropped on it.
    const Ref<ItemDropTarget> cell = Root()->inventoryView->itemSlotList.back()->dropTarget;
    // A belt icon on a cell unlinks it; the potion icon on a belt cell links it there; a spell book does nothing.
    cell->Snap(Icon(0));
    EXPECT_TRUE(slots[0]->IsEmpty());
    Cell(2)->FindComponent<QuickSlotDropTarget>()->Snap(IconOf(potions->FirstOrDefaultItem()->ItemObject()));
    EXPECT_EQ(slots[2]->ItemStackLink(), potions);
    // The belt takes consumables, so a book leaves the slot empty.
    Cell(3)->FindComponent<QuickSlotDropTarget>()->Snap(AddBook(ImpactDataId::Blink));
    EXPECT_TRUE(slots[3]->IsEmpty());
    // A spell button on a cell sends its spell to the inventory.
    const Shared<SpellSlot> first = player->spellController->spellSlots.at(1);
    const ImpactDataId id = ImpactDataId::EmberTouch;
    // Emptied and crafted anew, so that the spell stored by the drop is known whatever the player
    // started with.
    first->RemoveSpell(true);
    ASSERT_TRUE(player->runeweave->CraftSpell(*first, id, 0));
    cell->Snap(hud->Child("Controls/Spells/First/Button")->FindComponent<SpellDraggable>());
    EXPECT_FALSE(first->HasSpell());
    EXPECT_TRUE(Holds(id));
    // The throw-away zone unlinks a belt icon too.
    hud->FindInChildren<InventoryThrowAwayDropTarget>(Inactive::Include)->Snap(Icon(2));
    EXPECT_TRUE(slots[2]->IsEmpty());
    // A belt icon is a link: thrown away, it leaves the potions in the bag. An inventory icon
    // dropped on the same zone does remove its item.
    EXPECT_EQ(player->inventoryController->itemStacks.front(), potions);
}

// The windows of details beside the belt and the inventory: a potion, a scroll with its stack size, a spell book at
// its rarity.
TEST_F(Belt, TheDetailsOfAConsumableAScrollAndASpellBook) {
    Play(110);
    // Copies the three texts out of a window in the order name, stats, rarity, so index 1 is the
    // stats and index 2 the rarity.
    const auto texts = [](const Ref<InfoWindow>& window) {
        return std::vector<std::string>{window->nameText->Text(), window->statsText->Text(),
                                        window->rarityText->Text()};
    };
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    game.Step(0.1f);
    const Ref<InfoWindowManager> windows = Root()->infoWindowManager;
    Icon(0)->OnPointerEnter({});
    ASSERT_EQ(windows->InfoWindows().size(), 1u);
    const Ref<InfoWindow> potion = windows->InfoWindows().front();
    EXPECT_EQ(potion->nameText->Text(), ItemLibrary::Current()->Find(ItemId::SmallPotion)->name);
    EXPECT_EQ(potion->statsText->Text(), "Consumable");
    Icon(0)->OnPointerExit({});
    game.Step(0.02f);
    EXPECT_TRUE(windows->InfoWindows().empty());
    // The reference turns false once its window is destroyed, which shows that the window is gone
    // and not merely off the list.
    EXPECT_FALSE(potion);

    const Ref<Scroll> scroll =
        Instantiate(ItemLibrary::Current()->Find(ItemId::FlairScroll)->prefab, Vector3(0), Quaternion()).As<Scroll>();
    scroll->stackSize.value = 5;
    // A cooldown of 0 must leave its line out, while 12 must add one after the stack size. Both
    // passes use the same scroll, and the icon of cell 1 serves just as the place to open the
    // window beside.
    for (const float cooldown : {0.f, 12.f}) {
        scroll->cooldown.value = cooldown;
        const std::string stats =
            texts(windows->SpawnInfoWindow(UiRect::Of(Icon(1)->Host()), Ref<NetworkBehaviourItem>(scroll)))[1];
        // Position 0 means that the text begins with the stack size.
        EXPECT_EQ(stats.find("Max stacks count"), 0u) << stats;
        EXPECT_EQ(stats.find("Cooldown") != std::string::npos, cooldown > 0) << stats;
        if (cooldown > 0) {
            EXPECT_GT(stats.find("Cooldown"), stats.find("Max stacks count"));
        }
    }
    const Ref<SpellItem> book =
        Instantiate(ItemLibrary::Current()->Find(ItemId::EpicSpellItem)->prefab, Vector3(0), Quaternion())
            .As<SpellItem>();
    book->InitSpellItem(ImpactDataId::EmberTouch, 2);
    const std::vector<std::string> shown =
        texts(windows->SpawnInfoWindow(UiRect::Of(Icon(1)->Host()), Ref<NetworkBehaviourItem>(book)));
    EXPECT_NE(shown[2].find("Epic"), std::string::npos) << shown[2];
    // A book's spell was never spawned, and still shows its figures.
    EXPECT_NE(shown[1].find("Cooldown"), std::string::npos) << shown[1];
}

// The HUD's root keeps one full-screen panel open at a time, fills the cast bar through a timed interaction, and
// announces only a falling supply crate.
TEST_F(Belt, OnePanelAtATimeTheInteractionsCastBarAndTheSupplyCratesNotice) {
    Play(110);
    const Ref<PlayerUI> root = Root();
    root->ShowInventory();
    EXPECT_TRUE(root->inventoryView->IsActive());
    // The root remembers the open panel as a plain component, hence the cast before comparing.
    EXPECT_EQ(root->currentActiveUIElement, root->inventoryView.As<Component>());
    root->ShowMap();
    EXPECT_FALSE(root->inventoryView->IsActive());
    EXPECT_EQ(root->currentActiveUIElement, root->mapsController.As<Component>());
    // Asking for the panel that is already open shuts it, and then none is remembered.
    root->ShowMap();
    EXPECT_FALSE(root->currentActiveUIElement);
    root->ShowInventory();
    // Null names no panel to show next, so the open one is shut and nothing takes its place.
    root->HideUI(nullptr);
    EXPECT_FALSE(root->inventoryView->IsActive());
    EXPECT_FALSE(root->currentActiveUIElement);

    const Ref<InteractionHandler> handler = player->GetActorComponent<InteractionHandler>();
    ASSERT_TRUE(handler);
    const Ref<InteractionBehaviour> interaction = player->Host()->AddComponent<InteractionBehaviour>();
    // Two seconds are far more than the 1.1 that pass below, so the bar can vanish only through
    // the interruption, not by running out.
    interaction->interactionTime.value = 2;
    handler->OnStartInteraction(interaction);
    game.Step(0.1f);
    EXPECT_TRUE(root->castBar->IsShown());
    handler->OnInterruptInteraction(interaction);
    game.Step(1);
    EXPECT_FALSE(root->castBar->IsShown());
    // Shorter than the step of 0.1 that follows, so this time the bar has to go by itself, with no
    // interruption.
    interaction->interactionTime.value = 0.05f;
    handler->OnStartInteraction(interaction);
    game.Step(0.1f);
    EXPECT_FALSE(root->castBar->IsShown());

    const Ref<Label> line = hud->Child("Feedback/InfoLine")->FindComponent<Label>();
    const Ref<Chest> chest = player->Host()->AddComponent<Chest>();
    // The other rarities come before the airdrop because the line may keep its text: after the
    // notice had once been shown, checking for its absence would prove nothing.
    for (const ChestRarity rarity : {ChestRarity::Common, ChestRarity::Rare, ChestRarity::Epic, ChestRarity::Any}) {
        chest->rarity = rarity;
        BattleManager::instance->chestManager->OnChestSpawned(chest);
        EXPECT_NE(line->Text(), "Airdrop Started To Fall");
    }
    chest->rarity = ChestRarity::Airdrop;
    BattleManager::instance->chestManager->OnChestSpawned(chest);
    EXPECT_EQ(line->Text(), "Airdrop Started To Fall");
    EXPECT_EQ(line->color, Colors::Red);
}

// In the open inventory a second tap on a spell book within a fifth of a second crafts it, a later one only chooses
// it again; a tap on a potion links its stack to the first free belt cell, and another tap unlinks it.
TEST_F(Belt, TappingAnInventoryIconCraftsOnAQuickSecondTapAndLinksOrUnlinksAPotion) {
    Play(110);
    const Ref<ItemDraggable> book = OpenInventoryWithEmberBook();
    ASSERT_TRUE(book);
    const Vector2 at(book->GetTransform()->Position());
    ui.TapAt(at);
    // Fifteen frames are 0.3 seconds, past the window of 0.2, so the next tap starts afresh.
    ui.Frames(15);
    ui.TapAt(at);
    EXPECT_TRUE(Holds(ImpactDataId::EmberTouch)) << "a second tap after the window only chooses again";
    EXPECT_EQ(Selection()->currentSelectedDraggable, book);
    // Waits again, or the tap just made could pair with the next one and craft the book too early.
    ui.Frames(15);
    ui.TapAt(at);
    // Two frames are 0.04 seconds, well inside the window, so this pair of taps crafts.
    ui.Frames(2);
    ui.TapAt(at);
    EXPECT_FALSE(Holds(ImpactDataId::EmberTouch));
    ASSERT_TRUE(player->spellController->spellSlots.at(1)->HasSpell());
    EXPECT_EQ(player->spellController->spellSlots.at(1)->spell->impactDataId, ImpactDataId::EmberTouch);

    ASSERT_TRUE(Add(ItemId::SmallPotion));
    game.Step(0.1f);
    const Shared<ItemStack> potions = player->inventoryController->itemStacks.back();
    const Ref<ItemDraggable> potion = IconOf(potions->FirstOrDefaultItem()->ItemObject());
    ASSERT_TRUE(potion);
    const std::vector<Shared<QuickSlot>>& belt = player->quickSlotController->quickSlots;
    // Asks the stack for its end of the link; the checks on belt[0] ask the quick slot for the
    // other end, and the two must agree.
    const auto linked = [&] { return potions->ConnectedSlot() != nullptr; };
    ASSERT_TRUE(linked()) << "a new potion goes to the belt by itself";
    ui.TapAt(Vector2(potion->GetTransform()->Position()));
    EXPECT_FALSE(linked());
    EXPECT_TRUE(belt[0]->IsEmpty());
    // Keeps the second tap on the potion from being read as the quick second tap of a pair.
    ui.Frames(15);
    ui.TapAt(Vector2(potion->GetTransform()->Position()));
    EXPECT_TRUE(linked());
    EXPECT_EQ(belt[0]->ItemStackLink(), potions);
}

// The bag has 18 places and the grid 16 cells, so a stack can be in the bag without any icon to
// show it.
TEST_F(Belt, AStackShowsItsCountInOneIconAndABagLargerThanTheGridLeavesTheRestWithout) {
    Play(110, 18);
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    game.Step(0.1f);
    const Shared<ItemStack> potions = player->inventoryController->itemStacks.back();
    const Ref<ItemInfo> icon = IconOf(potions->FirstOrDefaultItem()->ItemObject())->GetItemInfo();
    EXPECT_EQ(icon->amountText->Text(), "") << "a stack of one shows no number";
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    // No game step lies between adding and reading: the icon has to follow the stack during the
    // call itself.
    EXPECT_EQ(icon->amountText->Text(), "2");
    EXPECT_EQ(Root()->inventoryView->itemInfoList.size(), 1u);
    EXPECT_EQ(icon->itemName->Text(), "used") << "new potions go onto the belt";
    EXPECT_EQ(icon->image->color, Color(1, 1, 1, 0.4f));

    // Fifteen books and the potions make 16 stacks, one for each cell, so the grid is now exactly
    // full. The books carry the same spell and still do not stack.
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(AddBook(ImpactDataId::EmberTouch)) << i;
    EXPECT_EQ(CountLogged("No empty slots left!"), 0);
    // The seventeenth stack fits the bag of 18, so AddItem takes it, but IconOf finds no icon and
    // AddBook returns null. The one logged line and the counts of 16 and 17 tell this apart from a
    // refusal.
    EXPECT_FALSE(AddBook(ImpactDataId::Blink)) << "no cell is left for its icon";
    EXPECT_EQ(CountLogged("No empty slots left!"), 1);
    EXPECT_EQ(Root()->inventoryView->itemInfoList.size(), 16u);
    EXPECT_EQ(player->inventoryController->itemStacks.size(), 17u) << "the bag itself keeps the stack";
}

// Cells past the bag's size are shut; an icon moves only into an open empty cell; a cell's frame shows the rarity of
// the spell book in it.
TEST_F(Belt, InventoryIconsMoveIntoOpenEmptyCellsAndTintTheirFrames) {
    Play(110, 14);
    const std::vector<Ref<ItemSlot>>& cells = Root()->inventoryView->itemSlotList;
    // With 14 places cells 0 to 13 are open, and 14 and 15 are shut.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(cells[i]->dropTarget->isActive, i < 14) << i;
    // The levels 2 and 0 are what make the two frames differ: epic for the first book and common
    // for the second.
    const Ref<ItemDraggable> epic = AddBook(ImpactDataId::EmberTouch, 2);
    const Ref<ItemDraggable> other = AddBook(ImpactDataId::Blink, 0);
    ASSERT_TRUE(epic && other);
    // New icons take the first free cells in order; the moves below count on this start.
    ASSERT_EQ(epic->lastParent, cells[0]->dropTarget);
    ASSERT_EQ(other->lastParent, cells[1]->dropTarget);
    // The frames' colours are read from a fade, so it gets time to finish first.
    game.Step(0.3f);
    const auto frame = [&](int i) {
        return cells[i]->Host()->FindComponent<ItemSlotController>()->targetGraphic->Fade();
    };
    const Ref<ItemSlotController> first = cells[0]->Host()->FindComponent<ItemSlotController>();
    EXPECT_EQ(frame(0), first->epicColor);
    EXPECT_EQ(frame(1), first->commonColor);

    // Cell 1 holds the other book. Icons do not swap places as belt icons do; the dropped one goes
    // home.
    cells[1]->dropTarget->Snap(epic);
    EXPECT_EQ(epic->lastParent, cells[0]->dropTarget) << "an occupied cell sends it back";
    cells[15]->dropTarget->Snap(epic);
    EXPECT_EQ(epic->lastParent, cells[0]->dropTarget) << "a shut cell sends it back";
    // The remembered parent and the real place in the scene are separate, and a refused drop has
    // to restore both.
    EXPECT_EQ(epic->Host()->Parent(), cells[0]->Host());
    cells[5]->dropTarget->Snap(epic);
    EXPECT_EQ(epic->lastParent, cells[5]->dropTarget);
    EXPECT_TRUE(cells[0]->IsEmpty());
    game.Step(0.3f);
    // The colour belongs to the book and not to the cell: the cell left behind goes back to its
    // regular frame.
    EXPECT_EQ(frame(0), first->regularColor);
    EXPECT_EQ(frame(5), first->epicColor);
    EXPECT_EQ(player->inventoryController->itemStacks.size(), 2u) << "moving an icon leaves the bag as it was";
}

// Covers the zone's two roles, a place to drop things on and a surface whose click shuts the open
// inventory, and checks that nothing dropped on it ever takes it as its home.
TEST_F(Belt, TheThrowAwayZoneDropsTheLastItemClosesAnOpenBagAndNeverHoldsTheIcon) {
    Play(110);
    const Ref<InventoryView> view = Root()->inventoryView;
    int switched = 0;
    view->OnInventorySwitched.Add([&] { ++switched; });
    Root()->ShowInventory();
    ASSERT_TRUE(view->IsActive());
    InputManager::SwitchLayer(InputLayerId::Inventory);
    // Opening the inventory may have raised the event already, so counting starts again from here.
    switched = 0;
    const Ref<ItemDraggable> book = AddBook(ImpactDataId::EmberTouch);
    ASSERT_TRUE(book);
    const Ref<ItemDropTarget> home = view->itemSlotList[0]->dropTarget;
    // Searches inactive objects as well, so the zone is found whether or not it is showing.
    const Ref<InventoryThrowAwayDropTarget> bin = hud->FindInChildren<InventoryThrowAwayDropTarget>(Inactive::Include);
    bin->Snap(book);
    game.Step(0.1f);
    // Four places have to forget the book: the bag, the icon list, the cell it came from and the
    // zone itself.
    EXPECT_TRUE(player->inventoryController->itemStacks.empty());
    EXPECT_TRUE(view->itemInfoList.empty());
    EXPECT_TRUE(home->IsEmpty());
    EXPECT_TRUE(bin->IsEmpty());

    bin->OnPointerClick({});
    EXPECT_FALSE(view->IsActive());
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Battle)) << "closing hands the input back to the battle";
    bin->OnPointerClick({});
    EXPECT_EQ(switched, 1) << "a click with the bag shut does nothing";
    // The layer is set to Inventory with the bag shut, as a marker: a real closing would switch it
    // to Battle, so finding it unchanged shows that the call did nothing.
    InputManager::SwitchLayer(InputLayerId::Inventory);
    view->SwitchInventory(false);
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Inventory)) << "shutting a shut bag switches no layer";
    InputManager::SwitchLayer(InputLayerId::Battle);

    const Ref<ItemDraggable> again = AddBook(ImpactDataId::Blink);
    // Goes past Snap and tries to make the zone the icon's parent directly. The book sits in cell
    // 0, which the first one left free, and must still count that cell as its home.
    again->SetParent(bin);
    EXPECT_EQ(again->lastParent, home);

    // A spell button let go over it throws its spell away and goes back to its place.
    const Shared<SpellSlot> first = player->spellController->spellSlots.at(1);
    first->RemoveSpell(true);
    ASSERT_TRUE(player->runeweave->CraftSpell(*first, ImpactDataId::EmberTouch, 0));
    const Ref<SpellDraggable> button = hud->Child("Controls/Spells/First/Button")->FindComponent<SpellDraggable>();
    const Ref<DropTarget> place = button->lastParent;
    bin->Snap(button);
    EXPECT_FALSE(first->HasSpell());
    // The button is part of the HUD and not an item, so it outlives its spell and must be back in
    // place for the next one.
    EXPECT_EQ(button->lastParent, place);
}

// The finger goes down and moves but is never lifted, so the lost focus is all that can end the
// drag.
TEST_F(Belt, AnInventoryIconHeldWhenTheWindowLosesFocusGoesHome) {
    Play(110);
    Root()->ShowInventory();
    InputManager::SwitchLayer(InputLayerId::Inventory);
    game.Step(0.3f);
    const Ref<ItemDraggable> book = AddBook(ImpactDataId::EmberTouch);
    ASSERT_TRUE(book);
    game.Step(0.1f);
    const Ref<SceneObject> cell = book->lastParent->Host();
    // Noted before the drag, while the icon is at rest, for the exact comparison at the end.
    const Vector2 home(book->GetTransform()->Position());
    // Held over another empty cell, where a release would have put it.
    const Vector2 over(Root()->inventoryView->itemSlotList[5]->GetTransform()->Position());
    ui.FingerDown(0, home);
    // Goes halfway first, so the drag is a movement in two parts and not a single jump.
    ui.FingerMove(0, (home + over) / 2.f);
    ui.FingerMove(0, over);
    // A dragged icon leaves its cell in the scene. Without this check the test would also pass if
    // no drag had ever begun.
    ASSERT_NE(book->Host()->Parent(), cell) << "the icon is dragged";
    Input::Inject(WindowEvent::FocusLost);
    ui.Frames(2);
    EXPECT_EQ(book->Host()->Parent(), cell);
    EXPECT_EQ(book->lastParent->Host(), cell);
    EXPECT_EQ(Vector2(book->GetTransform()->Position()), home);
    // Ending the drag must not count as a release over the cell under the finger.
    EXPECT_TRUE(Root()->inventoryView->itemSlotList[5]->IsEmpty());
    // Events are injected into static input state, so the focus is given back before the test
    // ends.
    Input::Inject(WindowEvent::FocusGained);
    ui.Frames(1);
}

} // namespace
} // namespace Torvane
