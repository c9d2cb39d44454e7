#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/interaction/Interactions.h"
#include "actors/money/MoneyController.h"
#include "actors/money/ShopInteractionController.h"
#include "engine/render/components/Renderer.h"
#include "items/Carrier.h"
#include "items/inventory/ItemStack.h"
#include "items/shop/GameShop.h"
#include "items/world/ItemKinds.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "support/LogGuard.h"
#include "support/UiDriver.h"

namespace Torvane {
namespace {

// Outside a room there is no ability preset: spell books come with the library's stand-in spell.
class AtTheShop : public OnCarrier {
protected:
    AtTheShop() {
        AllowError("ability presets has not index");
        shop = Instantiate(Load<GameShop>("items/shop/shop"), Vector3(0, 0, 2), Quaternion());
        game.Step(0.1f);
        purse = player->moneyController;
        buyer = player->shopInteractionController;
    }

    Shared<GameShopItemInfo> Offer(ItemId id) const {
        for (const Shared<GameShopItemInfo>& info : *shop->itemsList)
            if (info->item->GetItemId() == id) return info;
        return nullptr;
    }

    GameShopItemInfo Book(ItemId id, float cost) const {
        GameShopItemInfo book;
        book.item = Template(id);
        book.cost = cost;
        return book;
    }

    Ref<GameShop> shop;
    Ref<MoneyController> purse;
    Ref<ShopInteractionController> buyer;
};

// Outside a room there is no preset to draw the spell books' spells from: only the potions are offered, in the
// pattern's order and at its prices.
TEST_F(AtTheShop, BeforeARoomTheDefaultOfferHasItsPotionsAtTheirPrices) {
    ASSERT_EQ(shop->itemsList->size(), 3u);
    const std::pair<ItemId, float> prices[] = {
        {ItemId::SmallPotion, 50}, {ItemId::MediumPotion, 100}, {ItemId::HugePotion, 150}};
    for (size_t i = 0; i < std::size(prices); ++i) {
        EXPECT_EQ((*shop->itemsList)[i]->item->GetItemId(), prices[i].first) << i;
        EXPECT_FLOAT_EQ((*shop->itemsList)[i]->cost, prices[i].second) << i;
    }
}

TEST_F(AtTheShop, EntriesThatDoNotReadAreReportedAndLeftOut) {
    shop->pattern.OverrideValue("2000/50|2002/x|9999/5|2001|");
    shop->UpdateShop();
    ASSERT_EQ(shop->itemsList->size(), 1u);
    EXPECT_EQ(CountLogged("Error with pattern"), 4);
}

TEST_F(AtTheShop, ABuyTakesThePriceAndPutsTheItemIntoTheInventory) {
    ASSERT_FLOAT_EQ(purse->MoneyCount(), 322);
    EXPECT_TRUE(buyer->BuyItem(*Offer(ItemId::SmallPotion)));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 272);
    ASSERT_EQ(inventory->itemStacks.size(), 1u);
    EXPECT_EQ(inventory->itemStacks[0]->ItemsId(), ItemId::SmallPotion);
    // A spell book brings the first spell of its offer, at the level of its rarity.
    GameShopItemInfo book = Book(ItemId::EpicSpellItem, 166);
    book.additionalInfo = {std::to_string(int(ImpactDataId::RimeVolley)), std::to_string(int(ImpactDataId::Inferno))};
    EXPECT_TRUE(buyer->BuyItem(book));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 106);
    const Shared<SpellSlot> slot = player->spellController->GetSlot(ImpactDataId::RimeVolley);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->spell->Level(), 2);
    // 106 gold do not buy a potion of 150: nothing changes.
    EXPECT_FALSE(buyer->BuyItem(*Offer(ItemId::HugePotion)));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 106);
}

// The player's purse has room above its starting gold, so that gold picked up is kept.
TEST_F(AtTheShop, GoldPickedUpIsAddedToTheStartingGold) {
    EXPECT_TRUE(purse->AddMoney(25));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 347);
}

// A spell book's spell is found before any gold is taken.
TEST_F(AtTheShop, AnOfferOfAnUnknownSpellCostsNothing) {
    GameShopItemInfo broken = Book(ItemId::CommonSpellItem, 85);
    broken.additionalInfo = {"99999"};
    AllowError("not found in library");
    ExpectError("names no known spell");
    EXPECT_FALSE(buyer->BuyItem(broken));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 322);
}

TEST_F(AtTheShop, AFullInventoryRefusesBeforeTheGoldIsCounted) {
    Fill();
    purse->SpendMoney(300);
    EXPECT_FALSE(buyer->BuyItem(*Offer(ItemId::HugePotion)));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 22);
}

// The interaction key opens the shop that the player faces, and the next press closes it: the press that opens
// it is not taken again by the shop's own binding of the same key.
// The key also runs the stand's interaction, which offers it and hints the key: it ends with the press, so that no
// cast bar fills beside the open shop towards nothing.
TEST_F(AtTheShop, TheInteractionKeyOpensTheShopAheadAndThenClosesIt) {
    UiDriver keys;
    keys.Frames(10);
    ASSERT_TRUE(player->raycastDetector->IsHit());
    const Ref<InteractionHandler> handler = player->FindComponent<InteractionHandler>();
    handler->CheckAvailableInteractions();
    ASSERT_EQ(handler->currentOutlinedInteraction,
              Ref<InteractionBehaviour>(shop->FindComponent<GameShopInteraction>()));
    keys.Press(KeyCode::E);
    EXPECT_TRUE(buyer->inShop);
    EXPECT_FALSE(handler->IsInInteraction());
    EXPECT_FALSE(shop->FindComponent<GameShopInteraction>()->IsInInteraction());
    EXPECT_EQ(GameManager::instance->inputManager->CurrentLayer()->layerId, InputLayerId::Shop);
    keys.Press(KeyCode::E);
    EXPECT_FALSE(buyer->inShop);
    EXPECT_EQ(GameManager::instance->inputManager->CurrentLayer()->layerId, InputLayerId::Battle);
}

// The stall that the player may open warms in colour while it is offered to him, and cools when he looks away.
TEST_F(AtTheShop, TheStallWarmsWhileItIsOfferedAndCoolsWhenThePlayerLooksAway) {
    UiDriver keys;
    keys.Frames(10);
    const Ref<InteractionHandler> handler = player->FindComponent<InteractionHandler>();
    const Ref<Renderer> stall = shop->Host()->Child("Stall")->FindComponent<Renderer>();
    handler->CheckAvailableInteractions();
    ASSERT_EQ(handler->currentOutlinedInteraction,
              Ref<InteractionBehaviour>(shop->FindComponent<GameShopInteraction>()));
    const Color warm = stall->Properties().GetColor("_Color");
    EXPECT_GT(warm.r, 1);
    EXPECT_LT(warm.b, 1);
    player->raycastDetector->SetEnabled(false);
    player->raycastDetector->Aim(Ray(player->GetTransform()->Position(), Directions::Up));
    handler->CheckAvailableInteractions();
    EXPECT_EQ(stall->Properties().GetColor("_Color"), Colors::White);
}

// The shop opens from as far as its distance between the player and the stand, and not a hair farther; a second try
// while it is open changes nothing.
TEST_F(AtTheShop, OpensFromItsDistanceAndNotFarther) {
    const struct {
        float distance;
        bool opens;
    } cases[] = {{3, true}, {3.01f, false}};
    for (const auto& c : cases) {
        buyer->CloseShop();
        game.Step(0.1f);
        ASSERT_TRUE(player->raycastDetector->IsHit()) << c.distance;
        // The stand is put where it is measured from after the ray found it, as the player may still settle.
        shop->GetTransform()->SetPosition(player->GetTransform()->Position() + Vector3(0, 0, c.distance));
        buyer->TryOpenShop();
        EXPECT_EQ(buyer->inShop, c.opens) << c.distance;
    }
    buyer->CloseShop();
    shop->GetTransform()->SetPosition(player->GetTransform()->Position() + Vector3(0, 0, 2));
    game.Step(0.1f);
    buyer->TryOpenShop();
    ASSERT_TRUE(buyer->inShop);
    InputManager::SwitchLayer(InputLayerId::Battle);
    buyer->TryOpenShop();
    EXPECT_EQ(GameManager::instance->inputManager->CurrentLayer()->layerId, InputLayerId::Battle);
}

TEST(Gold, StaysWithinItsBoundsAndSpendingNeverRaisesIt) {
    TestWorld world;
    const Ref<MoneyController> purse = world
                                           .Spawn(R"({"components": {"MoneyController": {
        "startingMoney": 322, "maxMoney": 0}}})")
                                           ->FindComponent<MoneyController>();
    world.Step(0.02f);
    // Above the maximum, gold is refused; spending takes what it costs.
    EXPECT_FALSE(purse->AddMoney(10));
    EXPECT_TRUE(purse->SpendMoney(50));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 272);
    EXPECT_FALSE(purse->SpendMoney(273));
    EXPECT_FALSE(purse->SpendMoney(-1));
    EXPECT_TRUE(purse->SpendMoney(272));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 0);
    // At the maximum, gold is still taken, and capped; the event tells what was asked for.
    std::vector<float> added;
    purse->OnMoneyAdded.Add([&](float amount) { added.push_back(amount); });
    EXPECT_TRUE(purse->AddMoney(10));
    EXPECT_FLOAT_EQ(purse->MoneyCount(), 0);
    EXPECT_FALSE(purse->AddMoney(-5));
    EXPECT_EQ(added, std::vector<float>{10});
}

} // namespace
} // namespace Torvane
