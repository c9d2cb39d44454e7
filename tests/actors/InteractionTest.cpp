#include "actors/aim/TargetDetection.h"
#include "actors/interaction/InteractionBehaviour.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/interaction/Interactions.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/ConvexColliders.h"
#include "items/Carrier.h"
#include "items/chests/Chest.h"
#include "items/world/ItemKinds.h"
#include "items/world/NetworkBehaviourItem.h"
#include "net/transport/sockets/ApplicationBase.h"
#include "server/ServerMode.h"
#include "support/LogGuard.h"
#include "support/ScriptedServer.h"
#include "support/TestGame.h"

namespace Torvane {
namespace {

// A chest before the player, at which his aim ray is pointed: on flat ground, where nothing moves.
class BeforeAChest : public OnCarrier {
protected:
    BeforeAChest() {
        game.Spawn(
            R"({"layer": "Terrain", "position": [0, -1, 0], "components": {"BoxCollider": {"size": [60, 2, 60]}}})");
        handler = player->FindComponent<InteractionHandler>();
        aim = player->FindComponent<RaycastDetector>();
        aim->SetEnabled(false);
    }

    Ref<Chest> PlaceChest(float distance) {
        chest = ChestManager::Current()->SpawnChest(Load<Chest>("items/chests/common_chest"),
                                                    player->GetTransform()->Position() + Vector3(0, -0.5f, distance),
                                                    Vector3());
        game.Step(0.05f);
        opener = chest->FindComponent<ChestOpenInteraction>();
        return chest;
    }
    bool Offered() {
        const Vector3 eyes = player->GetTransform()->Position() + Vector3(0, 1, 0);
        aim->Aim(Ray(eyes, chest->GetTransform()->Position() - eyes));
        handler->CheckAvailableInteractions();
        return std::ranges::find(handler->availableInteractions, opener) != handler->availableInteractions.end();
    }

    Ref<InteractionHandler> handler;
    Ref<RaycastDetector> aim;
    Ref<Chest> chest;
    Ref<ChestOpenInteraction> opener;
};

TEST_F(BeforeAChest, AChestIsOfferedWithinReachAndNotBeyondItOrBehindAWall) {
    const struct {
        float distance;
        bool wall, offered;
    } cases[] = {{4.9f, false, true}, {5.1f, false, false}, {4.0f, true, false}};
    for (const auto& c : cases) {
        PlaceChest(c.distance);
        Ref<SceneObject> wall;
        if (c.wall)
            wall = game.Spawn(R"({"layer": "Environment", "position": [0, 1, 2],
                "components": {"BoxCollider": {"size": [4, 3, 0.3]}}})");
        game.Step(0.05f);
        EXPECT_EQ(Offered(), c.offered) << c.distance << c.wall;
        chest->Host()->DestroyNow();
        if (wall) wall->DestroyNow();
    }
    // Looking at the sky withdraws what was offered.
    PlaceChest(3);
    ASSERT_TRUE(Offered());
    aim->Aim(Ray(player->GetTransform()->Position(), Directions::Up));
    handler->CheckAvailableInteractions();
    EXPECT_TRUE(handler->availableInteractions.empty());
}

// Before the fixture, so that its game is a dedicated instance's.
struct AsDedicatedInstance {
    AsDedicatedInstance() { NetworkBase::ApplicationBase::SetServerSocket(MakeShared<ScriptedServer>()); }
    ~AsDedicatedInstance() { NetworkBase::ApplicationBase::SetServerSocket(nullptr); }
};

class BeforeAChestOnADedicatedInstance : AsDedicatedInstance, public BeforeAChest {};

// There only the bots' handlers run, which never interact, and no screen shows an outline or a hint: nothing is
// offered. The handler still has the aim ray cast when it looks, for whoever reads the hits after it.
TEST_F(BeforeAChestOnADedicatedInstance, NothingIsOfferedButTheAimRayIsCastWhenTheHandlerLooks) {
    ASSERT_TRUE(ServerMode::IsDedicatedServer());
    PlaceChest(3);
    EXPECT_FALSE(Offered());
    EXPECT_TRUE(handler->availableInteractions.empty());
    const Ref<SceneObject> wall = game.Spawn(R"({"layer": "Environment", "position": [0, 1, 2],
        "components": {"BoxCollider": {"size": [4, 3, 0.3]}}})");
    ASSERT_FALSE(aim->LastHits().empty());
    EXPECT_FALSE(aim->LastHits().front().collider->Host()->IsInside(wall)) << "the wall came after the cast";
}

TEST_F(BeforeAChest, MovingBreaksTheOpeningOffAndWaitingItsFiveSecondsOpensTheChestOnce) {
    AllowError("ability presets has not index");
    PlaceChest(3);
    ASSERT_TRUE(Offered());
    int interrupted = 0, ended = 0;
    handler->OnInterruptInteraction.Add([&](Ref<InteractionBehaviour>) { ++interrupted; });
    handler->OnEndInteraction.Add([&](Ref<InteractionBehaviour>) { ++ended; });
    handler->TryInteract();
    ASSERT_TRUE(handler->IsInInteraction());
    player->movementController->OnActorMove(Vector3(0, 0, 1));
    EXPECT_EQ(interrupted, 1);
    EXPECT_FALSE(handler->IsInInteraction());
    EXPECT_TRUE(chest->isActive);
    ASSERT_TRUE(Offered());
    handler->TryInteract();
    game.Step(4.9f);
    EXPECT_TRUE(chest->isActive);
    game.Step(0.4f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(chest->isActive);
    // An open chest is offered to nobody.
    EXPECT_FALSE(Offered());
}

// An item that someone else takes while this player picks it ends the pick as broken off.
TEST_F(BeforeAChest, AnInteractionWhoseObjectIsHiddenIsBrokenOff) {
    PlaceChest(3);
    ASSERT_TRUE(Offered());
    int interrupted = 0;
    handler->OnInterruptInteraction.Add([&](Ref<InteractionBehaviour>) { ++interrupted; });
    handler->TryInteract();
    chest->Host()->SetActive(false);
    EXPECT_EQ(interrupted, 1);
    EXPECT_FALSE(handler->IsInInteraction());
}

// Paying the training dummy respect fells it when the five seconds are up, and a fallen dummy is offered to nobody.
TEST_F(BeforeAChest, PayingTheTrainingDummyRespectFellsItAndAFallenOneIsOfferedToNobody) {
    const Ref<SceneObject> dummy = Instantiate(Load<SceneObject>("match/training/dummy"),
                                               player->GetTransform()->Position() + Vector3(0, -0.5f, 3), Quaternion());
    game.Step(0.05f);
    const Ref<KillInteraction> respect = dummy->FindComponent<KillInteraction>();
    ASSERT_TRUE(respect && respect->health);
    const auto offered = [&] {
        const Vector3 eyes = player->GetTransform()->Position() + Vector3(0, 1, 0);
        aim->Aim(Ray(eyes, dummy->GetTransform()->Position() + Vector3(0, 1, 0) - eyes));
        handler->CheckAvailableInteractions();
        return std::ranges::find(handler->availableInteractions, respect) != handler->availableInteractions.end();
    };
    ASSERT_TRUE(offered());
    handler->TryInteract();
    game.Step(4.8f);
    EXPECT_TRUE(respect->health->IsAlive());
    game.Step(0.5f);
    EXPECT_TRUE(respect->health->IsDead());
    EXPECT_FALSE(offered());
}

// A pickup is hinted by its item's name in the colour of the item's level, and by the item's picture; gold by its
// amount in the plain colour of interactions, with no picture.
TEST_F(BeforeAChest, EachPickupIsHintedByItsNameInTheColourOfItsLevel) {
    const auto lay = [&](ItemId id) { return Instantiate(Template(id), Vector3(0, 0, 3), Quaternion()); };
    const Ref<NetworkBehaviourItem> potion = lay(ItemId::SmallPotion);
    const Ref<MoneyItem> gold = lay(ItemId::MoneyItem).As<MoneyItem>();
    gold->moneyCount = 12.5f;
    const Ref<SpellItem> book = lay(ItemId::RareSpellItem).As<SpellItem>();
    book->InitSpellItem(ImpactDataId::RimeVolley, 2);
    const struct {
        Ref<NetworkBehaviourItem> item;
        std::string name, colored;
        bool picture;
    } cases[] = {{potion, "Small potion", "<color=#D8D8D8>Small potion</color>", true},
                 {gold, "12.50 Gold", "<color=#66B266>12.50 Gold</color>", false},
                 {book, "Rime volley", "<color=#A64AE2>Rime volley</color>", true}};
    for (const auto& c : cases) {
        const Ref<InteractionBehaviour> hint = c.item->FindComponent<InteractionBehaviour>();
        ASSERT_TRUE(hint) << c.name;
        EXPECT_EQ(hint->InteractionName(), c.name);
        EXPECT_EQ(hint->InteractionNameColored(), c.colored);
        EXPECT_EQ(hint->InteractionActionName(), "to pick") << c.name;
        EXPECT_EQ(bool(hint->InteractionIcon()), c.picture) << c.name;
    }
}

// The proving ground's runestones are offered to a tester who looks at one, and log each step of the interaction.
TEST(ProvingGroundStones, AreOfferedWhenAimedAtAndLogEachStepOfTheInteraction) {
    TestGame game;
    const Ref<SceneObject> scene = Instantiate(Load<SceneObject>("scenes/AutoTestMap"));
    const Ref<PlayerController> tester =
        Instantiate(Load<PlayerController>("actors/player"), Vector3(-10, 0.5f, -17), Quaternion());
    game.Step(0.5f);
    const Ref<InteractionHandler> handler = tester->FindComponent<InteractionHandler>();
    const Ref<RaycastDetector> aim = tester->FindComponent<RaycastDetector>();
    aim->SetEnabled(false);
    const Ref<SceneObject> stone = scene->Find("DebugStone2");
    const Vector3 eyes = tester->GetTransform()->Position() + Vector3(0, 1, 0);
    aim->Aim(Ray(eyes, stone->GetTransform()->Position() + Vector3(0, 0.5f, 0) - eyes));
    handler->CheckAvailableInteractions();
    ASSERT_EQ(handler->currentOutlinedInteraction, stone->FindComponent<DebugInteraction2>());
    handler->TryInteract();
    game.Step(5.3f);
    EXPECT_EQ(CountLogged("[Debug interaction 2] start"), 1);
    EXPECT_EQ(CountLogged("[Debug interaction 2] update"), 32);
    EXPECT_EQ(CountLogged("[Debug interaction 2] end"), 1);
    EXPECT_EQ(CountLogged("[Debug interaction 2] interrupt"), 0);
}

} // namespace
} // namespace Torvane
