#include "actors/input/InputController.h"
#include "actors/money/MoneyController.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerUIController.h"
#include "actors/switchers/ComponentSwitchers.h"
#include "combat/health/Health.h"
#include "match/MatchFixture.h"
#include "match/modes/GameModeManager.h"
#include "match/modules/InGameEvent.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"
#include "support/NetworkParts.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Two parts without behaviour of their own stand for what a switcher lists.
struct Switchers : testing::Test {
    Ref<SceneObject> Spawn(const std::string& switcher) {
        return world.Spawn(R"({"components": {"ActorEntity": {}, "Health": {"allowPreDeath": true},
            "MoneyController": {}, "PlayerCanvasContainer": {"enabled": false}, )" +
                           switcher + "}}");
    }

    TestWorld world;
};

TEST_F(Switchers, RestoreGivesBackWhatWasRecordedAndADuplicateIsRecordedOnce) {
    const Ref<SceneObject> actor = Spawn(R"("ComponentsStateDisabler": {"components":
        [":MoneyController", ":MoneyController", ":PlayerCanvasContainer"]})");
    const Ref<ComponentsStateDisabler> switcher = actor->FindComponent<ComponentsStateDisabler>();
    switcher->CacheElementsOriginState();
    EXPECT_EQ(CountLogged("Dublicate Component in [components]"), 1);
    actor->FindComponent<PlayerCanvasContainer>()->SetEnabled(true);
    switcher->DisableElements();
    EXPECT_FALSE(actor->FindComponent<MoneyController>()->IsEnabled());
    EXPECT_FALSE(actor->FindComponent<PlayerCanvasContainer>()->IsEnabled());
    switcher->RevertElementsOriginState();
    EXPECT_TRUE(actor->FindComponent<MoneyController>()->IsEnabled());
    EXPECT_FALSE(actor->FindComponent<PlayerCanvasContainer>()->IsEnabled()) << "it was off when recorded";
}

// Rescue and death both end the downed state, and with it what the downed switcher changed.
TEST_F(Switchers, TheDownedSwapTheirListsUntilRescueOrDeath) {
    const Ref<SceneObject> actor = Spawn(R"("SwitchComponentsOnPreDeath": {"health": ".",
        "components": [":MoneyController"], "componentsToEnable": [":PlayerCanvasContainer"]})");
    const Ref<Health> health = actor->FindComponent<Health>();
    const Ref<Component> money = actor->FindComponent<MoneyController>(),
                         canvas = actor->FindComponent<PlayerCanvasContainer>();
    actor->FindComponent<SwitchComponentsOnPreDeath>()->CacheElementsOriginState();
    for (const bool rescued : {true, false}) {
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        ASSERT_TRUE(health->IsPreDeath());
        EXPECT_FALSE(money->IsEnabled());
        EXPECT_TRUE(canvas->IsEnabled());
        if (rescued)
            health->Rescue(BattleManager::EnvironmentImpactSource());
        else
            health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        EXPECT_TRUE(money->IsEnabled()) << rescued;
        EXPECT_FALSE(canvas->IsEnabled()) << rescued;
    }
    EXPECT_TRUE(health->IsDead());
}

// Only the peer that runs a spell's object destroys it when its health dies; a copy waits for the network.
TEST_F(Switchers, ACopyOfAnObjectOutlivesItsDeathUntilTheNetworkDestroysIt) {
    const Ref<SceneObject> actor = Spawn(R"("NetworkView": {}, "SpawnableObject": {},
        "SpawnableObjectDeathDestroy": {"health": ".", "spawnableObject": "."})");
    actor->FindComponent<NetworkView>()->SetNetId(42);
    InitializeNetworkParts(actor);
    const Ref<Health> health = actor->FindComponent<Health>();
    health->allowPreDeath = false;
    health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    world.Step(0.1f);
    ASSERT_TRUE(health->IsDead());
    EXPECT_TRUE(actor);
}

TEST(GameEndSwitcher, StopsAHumansKeysAndLeavesABotFighting) {
    MatchFixture match;
    const Ref<PlayerController> human = match.AddPlayer(), bot = match.AddBot();
    match.game.Step(0.1f);
    // Copies of other peers' players have their keys off; what counts is whether the end switches them.
    for (const Ref<PlayerController>& player : {human, bot}) player->inputController->SetEnabled(true);
    BattleManager::instance->gameModeManager->onGameEnded.InvokeEvent();
    EXPECT_FALSE(human->inputController->IsEnabled());
    EXPECT_TRUE(bot->inputController->IsEnabled());
}

// The enrage of a team match holds every player still for its freeze time, and then lets him go.
TEST(InGameEventSwitcher, FreezesThePlayerForTheEventsFreezeTime) {
    // Outside a room, the team match misses the room's squad size.
    AllowError("SquadMembersLimit room property not found!");
    StatisticsFixture match("match/modes/team_deathmatch");
    const Ref<PlayerController> player = match.AddPlayer();
    match.game.Step(0.1f);
    const Ref<Component> movement = player->movementController;
    ASSERT_TRUE(movement->IsEnabled());
    const Ref<InGameEvent> event = match.mode->FindComponent<InGameEvent>();
    ASSERT_TRUE(event);
    event->OnInGameEventStarted();
    EXPECT_FALSE(movement->IsEnabled());
    match.game.Step(event->playersFreezeTime - 0.1f);
    EXPECT_FALSE(movement->IsEnabled());
    match.game.Step(0.2f);
    EXPECT_TRUE(movement->IsEnabled());
}

} // namespace
} // namespace Torvane
