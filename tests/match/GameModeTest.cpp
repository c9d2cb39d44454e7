/*
 * Puts a last-alive mode through its results and its start, and a timed in-game event through its
 * warning, start and freeze. The fixture below builds an initialised mode with three players and
 * marks it as started, so a test can hand in results at once and read the end events in the shared
 * counter. Tests of the conditions instead add their handlers, call OnStart by hand and then let
 * players die. The in-game event needs its mode set up in another order, so its test builds a
 * match of its own.
 */
#include "actors/movement/MovementController.h"
#include "combat/health/Health.h"
#include "match/MatchFixture.h"
#include "match/conditions/LastAliveConditions.h"
#include "match/modes/GameModeManager.h"
#include "match/modules/HealthConfigurator.h"
#include "match/modules/InGameEvent.h"
#include "net/replication/session/InstanceServerClient.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The last-alive mode, with its results decided here as its owner decides them.
struct LastAlive : MatchFixture, testing::Test {
    LastAlive() {
        game.Spawn(R"({"components": {"SpawnPoint": {}}})");
        mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
        mode->OnNetworkObjectInitialize();
        ends = 0;
        mode->onGameEnded.WaitEvent(mode, [this] { ++ends; });
        for (int i = 0; i < 3; ++i) AddPlayer();
        // Sets the flag alone and raises no onGameStarted, so a test that needs that event has to
        // raise it.
        mode->IsGameStarted = true;
    }

    Ref<GameMode> mode;
    int ends;
};

TEST_F(LastAlive, TheModeRegistersAndTheManagerRelaysItsEvents) {
    const Ref<GameModeManager> manager = BattleManager::instance->gameModeManager;
    EXPECT_EQ(manager->gameMode, mode);
    EXPECT_TRUE(manager->onGameModeInstantiated.IsEventCaused());
    // The manager relays events, not the flag: IsGameStarted is already true here, yet no start
    // was raised for it to pass on.
    EXPECT_FALSE(manager->onGameStarted.IsEventCaused());
}

TEST_F(LastAlive, TheMatchEndsOnceWhenTheLastUndecidedPlayerLeaves) {
    mode->OnLoseCondition(players[0]);
    mode->OnWinCondition(players[1]);
    EXPECT_EQ(ends, 0);
    // One loss and one win leave a single player undecided. His leaving settles him, which ends
    // the match without a result handed in for him.
    players[2]->Actor()->OnNetworkDestroy();
    EXPECT_EQ(ends, 1);
    mode->OnLoseCondition(players[2]);
    EXPECT_EQ(ends, 1);
}

TEST_F(LastAlive, ASecondResultForAPlayerIsRefused) {
    mode->OnWinCondition(players[0]);
    mode->OnLoseCondition(players[0]);
    EXPECT_EQ(CountLogged("is already ended game! Can't send lose event again"), 1);
    EXPECT_TRUE(mode->HasGameEnded(players[0]));
    // The first win still stands after the refused loss, so these two results complete the three
    // and raise the end a single time.
    mode->OnWinCondition(players[1]);
    mode->OnWinCondition(players[2]);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(mode->IsGameEnded);
}

TEST_F(LastAlive, TheModeSetsWhatItsPlayersHealthMayDoWhenTheMatchPreparesToStart) {
    const Ref<HealthConfigurator> configurator = mode->FindComponent<HealthConfigurator>();
    ASSERT_TRUE(configurator);
    // The two flags get opposite values, so a configurator that wrote one value to both would fail
    // below.
    configurator->allowPreDeath.value = true;
    configurator->allowResurrect.value = false;
    mode->onPrepareForGameStart.InvokeEvent();
    for (const Ref<PlayerController>& player : players) {
        EXPECT_TRUE(player->health->allowPreDeath);
        EXPECT_TRUE(player->health->allowResque);
        EXPECT_FALSE(player->health->allowResurrect);
    }
    // The settings go to the players present when the event is raised; one who joins afterwards
    // keeps his own.
    EXPECT_FALSE(AddPlayer()->health->allowPreDeath);
}

// The conditions as the mode's owner runs them, each result counted by player.
TEST_F(LastAlive, OfThreeTheTwoWhoDieLoseAndTheSurvivorWinsAndALateJoinerCanLoseToo) {
    // Counts by net id, so a result reported twice for one player would show as 2 rather than pass
    // unseen.
    std::map<int, int> wins, losses;
    for (const Ref<GameModeCondition>& condition : mode->FindComponents<GameModeCondition>()) {
        condition->OnWinCondition.Add([&](Ref<BaseController> player) { ++wins[player->NetId()]; });
        condition->OnLoseCondition.Add([&](Ref<BaseController> player) { ++losses[player->NetId()]; });
        condition->OnStart();
    }
    // Joins after the conditions have started, so they must take in a fourth player, with net id
    // 2003 after 2000 to 2002.
    const Ref<PlayerController> late = AddPlayer();
    const auto kill = [&](const Ref<PlayerController>& player) {
        player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        // Gives the conditions frames to report in, since a rule may decide later than the death
        // itself.
        game.Step(0.1f);
    };
    kill(players[0]);
    kill(late);
    EXPECT_EQ(losses, (std::map<int, int>{{players[0]->NetId(), 1}, {late->NetId(), 1}}));
    // Two of the four are dead and two still stand, so there is no survivor to name yet.
    EXPECT_TRUE(wins.empty());
    kill(players[1]);
    EXPECT_EQ(wins, (std::map<int, int>{{players[2]->NetId(), 1}}));
    EXPECT_EQ(losses.size(), 3u);
}

TEST_F(LastAlive, NoOneWinsWhileTheLastOneStandingIsOnlyDowned) {
    int wins = 0;
    const Ref<GameModeCondition> rule = mode->FindComponent<WinOnLastAlivePlayer>();
    rule->OnWinCondition.Add([&] { ++wins; });
    rule->OnStart();
    // With this set the deadly blow leaves him downed instead of dead, so he still counts as alive
    // when the other two have died.
    players[0]->health->allowPreDeath = true;
    players[0]->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    players[1]->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    // Has to come before the last blow, which can log this error when no standing player is left
    // to win.
    AllowError("[WinOnLastAlive] alive player not founded!");
    players[2]->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    game.Step(0.1f);
    EXPECT_EQ(wins, 0);
}

// Counts its starts; the rest is the base's timer.
class ProbeInGameEvent : public InGameEvent {
public:
    int starts = 0;

protected:
    void InitInGameEvent() override { ++starts; }
};

REGISTER(ProbeInGameEvent);

TEST(InGameEvents, AnEventWarnsThenStartsOnceAndHoldsThePlayersStillForItsFreezeTime) {
    MatchFixture match;
    match.game.Spawn(R"({"components": {"SpawnPoint": {}}})");
    const Ref<GameMode> mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
    // Mode and times are filled in before the mode initialises below. Counted from the match
    // start, warnings run from 0.5 to 1 second, the event starts at 1, and the freeze lasts until
    // 1.5.
    const Ref<ProbeInGameEvent> event = mode->Host()->AddComponent<ProbeInGameEvent>([&](ProbeInGameEvent& made) {
        made.gameMode = mode;
        made.delayTime.value = 1;
        made.warningTime.value = 0.5f;
        made.playersFreezeTime.value = 0.5f;
    });
    mode->OnNetworkObjectInitialize();
    const Ref<PlayerController> player = match.AddPlayer();
    const Ref<Component> movement = player->movementController;
    int warnings = 0;
    event->OnInGameEventWarned.Add([&] { ++warnings; });
    // The match clock starts now and runs with the frames, as the server's time does.
    mode->IsGameStarted = true;
    if (const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance())
        mode->GameSessionStartTime = client->ServerTimestamp();
    mode->onGameStarted.InvokeEvent();
    // The steps add up to 0.44, 0.88, 1.18, 1.78 and 3.78 seconds, so each check falls clear of a
    // boundary.
    match.game.Step(0.44f);
    EXPECT_EQ(warnings, 0);
    match.game.Step(0.44f);
    EXPECT_EQ(event->starts, 0);
    // A warning on every tick of the last half second.
    EXPECT_GE(warnings, 3);
    // A warning holds nobody; the freeze comes with the start.
    EXPECT_TRUE(movement->IsEnabled());
    match.game.Step(0.3f);
    EXPECT_EQ(event->starts, 1);
    // The upper bound shows that the warnings stopped at the start instead of running on.
    EXPECT_LE(warnings, 6);
    EXPECT_FALSE(movement->IsEnabled());
    match.game.Step(0.6f);
    EXPECT_TRUE(movement->IsEnabled());
    match.game.Step(2);
    EXPECT_EQ(event->starts, 1);
}

} // namespace
} // namespace Torvane
