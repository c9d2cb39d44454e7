#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/money/MoneyController.h"
#include "actors/money/ShopInteractionController.h"
#include "actors/player/PlayerController.h"
#include "actors/player/PlayerUIController.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "items/chests/Chest.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemPicker.h"
#include "items/inventory/ItemStack.h"
#include "items/library/ItemLibrary.h"
#include "items/passive/PassiveItem.h"
#include "items/shop/GameShop.h"
#include "items/world/ItemKinds.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "spells/library/SpellLibrary.h"
#include "support/HamletPair.h"
#include "support/InstanceScenario.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/belt/ItemPanel.h"
#include "ui/hud/info/InfoMessageManager.h"
#include "ui/hud/info/InfoWindows.h"
#include "ui/hud/info/Tooltip.h"
#include "ui/hud/items/InventoryView.h"
#include "ui/hud/items/PassiveItemPanel.h"
#include "ui/hud/items/PickedItemInfo.h"
#include "ui/hud/shop/ShopUIManager.h"
#include "ui/hud/touch/MobileSelectController.h"
#include "ui/hud/touch/MobileUIController.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// A lawn in the studio light, seen from above and in front, with the hub of a match.
struct LootStage {
    explicit LootStage(TestGame& game, Vector3 eye, Vector3 angles) {
        OpenGraphics({1280, 720});
        Studio(game, eye, angles, 45, 60);
        Instantiate(Load<BattleManager>("shell/battle_hub"));
        game.Step(0.1f, 0.05f);
    }

    // How many points of a small box at the place differ from the empty picture.
    static int Changed(const Screenshot& shown, const Screenshot& empty, Vector3 centre) {
        int changed = 0;
        for (float dx = -0.2f; dx <= 0.2f; dx += 0.1f)
            for (float dy = 0.05f; dy <= 0.45f; dy += 0.1f) {
                const Color a = shown.AtWorld(centre + Vector3(dx, dy, 0)),
                            b = empty.AtWorld(centre + Vector3(dx, dy, 0));
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
            }
        return changed;
    }
};

// Every kind of item laid on the ground in a row of the library's order, each with the ring and light of its
// rarity; the spell books show the icon of their spell and the relics that of their passive item.
TEST(LootTour, EveryItemLiesOnTheGroundWithItsRarityLightAndIcon) {
    TestGame game;
    LootStage stage(game, {0, 4.2f, -7.5f}, {24, 0, 0});
    const Screenshot empty;
    const Ref<ItemLibrary> library = ItemLibrary::Current();
    std::vector<Vector3> places;
    int index = 0;
    for (const Shared<ItemMetadata>& metadata : library->itemsData) {
        const float x = float(index % 6) * 1.3f - 3.25f, z = float(index / 6) * 1.6f - 1.6f;
        const Ref<NetworkBehaviourItem> item = Instantiate(metadata->prefab, Vector3(x, 0.3f, z), Euler(0, 200, 0));
        if (const Ref<SpellItem> book = item.As<SpellItem>()) book->InitSpellItem(ImpactDataId::RimeVolley, 2);
        if (const Ref<PassiveItemLootable> relic = item.As<PassiveItemLootable>()) {
            relic->passiveItemId = PassiveItemId(index % 3);
            relic->ShowIcon();
        }
        places.push_back({x, 0, z});
        ++index;
    }
    for (int step = 0; step < 30; ++step) game.Step(0.05f, 0.05f);
    const Screenshot shown;
    shown.Save("tour_items");
    for (size_t i = 0; i < places.size(); ++i) EXPECT_GT(LootStage::Changed(shown, empty, places[i]), 3) << i;
}

// The chests of each rarity, the defensive chest with its ring, a supply crate that has landed and one opened chest,
// with the shop stall behind them.
TEST(LootTour, ChestsOfEachRarityTheSupplyCrateAndTheShop) {
    TestGame game;
    LootStage stage(game, {0, 5, -9}, {26, 0, 0});
    const Screenshot empty;
    const char* chests[] = {"common_chest", "rare_chest", "epic_chest", "defensive_chest", "common_chest"};
    std::vector<Vector3> places;
    for (int i = 0; i < 5; ++i) {
        const Vector3 at(float(i) * 2.1f - 4.2f, 0, 0);
        const Ref<Chest> chest =
            Instantiate(Load<Chest>(std::string("items/chests/") + chests[i]), at, Euler(0, 180, 0));
        if (const Ref<DefensiveChest> defensive = chest.As<DefensiveChest>()) defensive->SpawnRadiusDetector();
        if (i == 4) chest->HandleOpening();
        places.push_back(at);
    }
    const Ref<SceneObject> crate =
        Instantiate(Load<SceneObject>("items/chests/airdrop_chest"), Vector3(-2, 8, 4), Quaternion());
    Instantiate(Load<SceneObject>("items/shop/shop"), Vector3(3, 0, 5), Euler(0, 180, 0));
    for (int step = 0; step < 40; ++step) game.Step(0.05f, 0.05f);
    const Screenshot shown;
    shown.Save("tour_chests");
    EXPECT_NEAR(crate->GetTransform()->Position().y, 1, 0.1f) << "the crate rests on the ground";
    for (size_t i = 0; i < places.size(); ++i) EXPECT_GT(LootStage::Changed(shown, empty, places[i]), 3) << i;
}

} // namespace
} // namespace Torvane

namespace Torvane {
namespace {

// The local mage in the hamlet with its inventory open: potions on the belt, a spell book and scrolls, a worn ring
// and amulet; a picked item's notice rises; then the shop's panel open at the stand.
TEST(LootTour, TheInventoryWithWornItemsAndTheShopPanel) {
    TestGame game;
    const HamletPair hamlet(game);
    ASSERT_TRUE(hamlet.ready);
    const Ref<PlayerController> mine = hamlet.mine;
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    hud->FindComponent<PlayerUI>()->Init(mine);
    InputManager::SwitchLayer(InputLayerId::Battle);
    const Ref<InventoryView> view = hud->FindInChildren<InventoryView>(Inactive::Include);
    view->Init(mine);
    hud->FindInChildren<PassiveItemControllerUi>(Inactive::Include)->Init(mine->passiveItemController);
    // As this peer sees its own player: the bar at the top reads its health.
    const Ref<PlayerManager> registry = BattleManager::instance->playerManager;
    registry->UnRegisterPlayer(mine->Actor());
    registry->RegisterLocalPlayer(mine);
    // Long enough for the call to fight to have gone from the middle of the screen.
    game.Step(3);
    EXPECT_EQ(hud->Child("Controls/Health/Base/Label")->FindComponent<Label>()->Text(), "112 / 112");
    EXPECT_FALSE(hud->Child("Timers/Start/Fight")->FindComponent<Label>()->IsEnabled());
    const Ref<ItemLibrary> library = ItemLibrary::Current();
    const auto carry = [&](ItemId id, int count) {
        for (int i = 0; i < count; ++i) {
            const Ref<NetworkBehaviourItem> copy = Instantiate(library->Find(id)->prefab, mine->Host());
            copy->Host()->SetActive(false);
            if (const Ref<SpellItem> book = copy.As<SpellItem>()) book->InitSpellItem(ImpactDataId::BloodBolt, 3);
            mine->inventoryController->AddItem(id, copy);
        }
    };
    carry(ItemId::SmallPotion, 3);
    carry(ItemId::HugePotion, 1);
    carry(ItemId::LegendarySpellItem, 1);
    carry(ItemId::FlairScroll, 2);
    carry(ItemId::TeleportScroll, 1);
    for (const auto& [kind, id] : {std::pair{PassiveItemId::PassiveItemSpeedBoost, ItemId::EpicPassiveItem},
                                   std::pair{PassiveItemId::PassiveHpBoost, ItemId::RarePassiveItem}}) {
        const Ref<PassiveItemLootable> relic =
            Instantiate(library->Find(id)->prefab, mine->Host()).As<PassiveItemLootable>();
        relic->passiveItemId = kind;
        relic->Host()->SetActive(false);
        mine->passiveItemController->AddItem(relic);
    }
    view->SwitchInventory(true);
    hud->FindInChildren<PickedItemInfo>(Inactive::Include)->OnItemPick(library->Find(ItemId::HugePotion)->prefab);
    game.Step(0.5f);
    EXPECT_EQ(view->itemInfoList.size(), 5u);
    Screenshot().Save("tour_inventory");
    // A tap chooses the spell book, which lights the buttons it may go to, and the pointer over it shows its details.
    const auto icon = [&](ItemId id) {
        for (const Ref<ItemInfo>& shown : view->itemInfoList)
            if (shown->itemStack->FirstOrDefaultItem()->ItemObject()->Metadata()->id == id)
                return shown->FindComponent<ItemDraggable>();
        return Ref<ItemDraggable>();
    };
    const Ref<PlayerUI> root = hud->FindComponent<PlayerUI>();
    root->mobileUiController->mobileSelect->SelectDraggable(icon(ItemId::LegendarySpellItem));
    icon(ItemId::LegendarySpellItem)->OnPointerEnter({});
    game.Step(0.3f);
    EXPECT_EQ(root->infoWindowManager->InfoWindows().size(), 1u);
    Screenshot().Save("tour_inventory_choice");
    icon(ItemId::LegendarySpellItem)->OnPointerExit({});
    root->mobileUiController->mobileSelect->DeselectDraggable();
    // Closed again, with a spell book and a potion within reach.
    view->SwitchInventory(false);
    std::vector<Ref<NetworkBehaviourItem>> near;
    for (const ItemId id : {ItemId::SmallPotion, ItemId::EpicSpellItem}) {
        near.push_back(
            Instantiate(library->Find(id)->prefab, mine->GetTransform()->Position() + Vector3(1, 0, 1), Quaternion()));
        if (const Ref<SpellItem> book = near.back().As<SpellItem>()) book->InitSpellItem(ImpactDataId::Inferno, 2);
    }
    hud->FindInChildren<ItemPanel>(Inactive::Include)->UpdateItemPanel(near);
    game.Step(0.3f);
    Screenshot().Save("tour_near_items");
    hud->FindInChildren<ItemPanel>(Inactive::Include)->UpdateItemPanel({});
    for (const Ref<NetworkBehaviourItem>& item : near) item->Host()->DestroyNow();

    // A chest in the aim is hinted by its name, in the colour of its rarity, and by what the interact key does.
    const Ref<Chest> chest =
        ChestManager::Current()->SpawnChest(Load<Chest>("items/chests/epic_chest"),
                                            mine->GetTransform()->Position() + Vector3(0, 0, 3), Vector3(0, 180, 0));
    game.Step(0.1f);
    const Ref<RaycastDetector> aim = mine->FindComponent<RaycastDetector>();
    aim->SetEnabled(false);
    const Vector3 eyes = mine->GetTransform()->Position() + Vector3(0, 1, 0);
    aim->Aim(Ray(eyes, chest->GetTransform()->Position() + Vector3(0, 0.4f, 0) - eyes));
    const Ref<InteractionHandler> handler = mine->FindComponent<InteractionHandler>();
    handler->CheckAvailableInteractions();
    game.Step(0.3f);
    const Ref<UI::Tooltip> hint = root->interactionHint;
    ASSERT_TRUE(hint && hint->interactionText->IsEnabled());
    EXPECT_EQ(hint->interactionText->Text(), "<color=#A64AE2>Epic Chest</color>");
    EXPECT_EQ(hint->actionText->Text(), "to open");
    EXPECT_EQ(hint->buttonText->Text(), "E");
    EXPECT_FALSE(hint->arrowsImage->IsEnabled());
    Screenshot().Save("tour_interaction_hint");
    chest->Host()->DestroyNow();
    handler->CheckAvailableInteractions();
    EXPECT_FALSE(hint->interactionText->IsEnabled()) << "nothing offered, nothing hinted";
    aim->SetEnabled(true);

    view->SwitchInventory(false);
    const Ref<GameShop> shop = Instantiate(Load<GameShop>("items/shop/shop"),
                                           mine->GetTransform()->Position() + Vector3(0, 0, 2), Quaternion());
    game.Step(0.2f);
    const Ref<ShopUIManager> panel = hud->FindInChildren<ShopUIManager>(Inactive::Include);
    panel->Open(shop->itemsList);
    game.Step(0.5f);
    EXPECT_EQ(panel->shopItems.size(), shop->itemsList->size());
    Screenshot().Save("tour_shop");
}

} // namespace
} // namespace Torvane

namespace Torvane {
namespace {

// The notice on the player's own HUD, as it reads now.
std::string Notice(const Ref<PlayerController>& player) {
    const Ref<SceneObject> hud = player->GetPlayerUi();
    const Ref<PlayerUI> ui = hud ? hud->FindComponent<PlayerUI>() : nullptr;
    return ui && ui->infoMessageManager && ui->infoMessageManager->infoMessageText
               ? ui->infoMessageManager->infoMessageText->Text()
               : "";
}

// A player of a real room, on his own HUD: at the shop with too little gold left, and then with a full inventory
// before one more potion.
TEST(LootTour, TheNoticesOfTooLittleGoldAndAFullInventory) {
    InstanceScenario scenario;
    scenario.Client(
        "A", {.scene = {"vfx/hub", "shell/battle_hub", "spells/arena", "environment/studio"}}, [&](ScenarioClient& a) {
            const Ref<PlayerController> mine = a.Spawn("actors/player")->FindComponent<PlayerController>();
            a.Until([&] { return mine->NetId() > 0 && mine->GetPlayerUi(); });
            OpenGraphics({960, 540});
            Instantiate(Load<SceneObject>("camera/battle_camera"));
            const Ref<GameShop> shop = Instantiate(Load<GameShop>("items/shop/shop"), Vector3(0, 0, 3), Quaternion());
            a.Until([&] { return !shop->itemsList->empty(); });
            // 322 gold, less 300: too little for the cheapest potion of 50.
            ASSERT_TRUE(mine->moneyController->SpendMoney(300));
            EXPECT_FALSE(mine->shopInteractionController->BuyItem(*shop->itemsList->front()));
            EXPECT_FLOAT_EQ(mine->moneyController->MoneyCount(), 22);
            a.Frames(0.3);
            EXPECT_EQ(Notice(mine), "Not enough money");
            // The notice keeps clear of the word of the wait, which stands under it until the match begins.
            const Ref<SceneObject> hud = mine->GetPlayerUi();
            const Ref<Label> notice = hud->FindComponent<PlayerUI>()->infoMessageManager->infoMessageText;
            ASSERT_TRUE(hud->Child("Timers/Start/Prepare")->FindComponent<Label>()->IsEnabled());
            EXPECT_FALSE(UiRect::Of(notice->Host())
                             ->ScreenRect()
                             .Overlaps(UiRect::Of(hud->Child("Timers/Start/Prepare"))->ScreenRect()));
            Screenshot().Save("tour_notice_no_money");

            // Sixteen spell books fill the sixteen stacks; the potion that comes next has no room.
            const Ref<ItemLibrary> library = ItemLibrary::Current();
            for (int i = 0; i < 16; ++i) {
                const Ref<SpellItem> book =
                    Instantiate(library->Find(ItemId::RareSpellItem)->prefab, mine->Host()).As<SpellItem>();
                book->Host()->SetActive(false);
                book->InitSpellItem(ImpactDataId::Inferno, 1);
                ASSERT_TRUE(mine->inventoryController->AddItem(ItemId::RareSpellItem, book));
            }
            ASSERT_TRUE(mine->inventoryController->IsFilled());
            a.Frames(3);
            const Ref<ConsumableItem> potion =
                Instantiate(library->Find(ItemId::SmallPotion)->prefab, Vector3(0, 0.5f, 1.5f), Quaternion())
                    .As<ConsumableItem>();
            mine->itemPicker->PickConsumableItem(potion);
            EXPECT_EQ(mine->inventoryController->itemStacks.size(), 16u);
            a.Frames(0.3);
            EXPECT_EQ(Notice(mine), "Inventory is full");
            Screenshot().Save("tour_notice_inventory_full");
        });
    scenario.Run();
}

} // namespace
} // namespace Torvane
