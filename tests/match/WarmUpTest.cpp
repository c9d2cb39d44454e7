#include "actors/input/InputController.h"
#include "actors/interaction/InteractionHandler.h"
#include "ai/ListenMatch.h"
#include "match/MatchFixture.h"
#include "match/modes/GameModeManager.h"
#include "match/squads/SquadMember.h"
#include "statistics/StatisticsFixture.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The testers' free match, the one that a new player's PLAY starts, with a player that this peer runs: one who fell
// in the warm-up stands up whole when the countdown begins, instead of waiting dead through the whole match.
TEST(WarmUp, AFallInTheFreeMatchsWarmUpIsUndoneWhenTheCountdownBegins) {
    StatisticsFixture match("match/modes/debug_mode");
    const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
    player->FindComponent<NetworkView>()->SetNetId(3000);
    match.game.Step(0.1f);
    match.Registry()->RegisterPlayer(player);
    player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    ASSERT_TRUE(player->health->IsDead());
    match.mode->onPrepareForGameStart.InvokeEvent();
    match.game.Step(0.1f);
    EXPECT_TRUE(player->health->IsAlive());
    EXPECT_TRUE(player->health->IsFullHp());
}

// A foe's frost shard, as it reaches a fighter from any peer.
void Strike(const Ref<PlayerController>& foe, const Ref<PlayerController>& fighter) {
    fighter->health->ReceiveImpact(
        Impact(MakeShared<ImpactSource>(ImpactDataId::FrostShard, foe->Actor(), ImpactSourceType::Spell), -5));
}

// A listen host among the bots of each arena mode and the testers' one: struck by their foes all through the start
// countdown, every fighter, host and bots, starts the match with full bars, and the shield goes with the start.
TEST(WarmUp, EveryFighterOfEveryArenaModeStartsTheMatchWhole) {
    for (const uint8_t preset : {100, 120, 121, 122, 123, 124}) {
        SCOPED_TRACE(int(preset));
        ListenMatch match(preset);
        ASSERT_TRUE(match.ready);
        ASSERT_TRUE(match.FillWithBots());
        std::vector<Ref<PlayerController>> fighters;
        for (const auto& [netId, player] : MatchPlayers()->players) fighters.push_back(player.As<PlayerController>());
        const auto foeOf = [&](const Ref<PlayerController>& fighter) {
            for (const Ref<PlayerController>& other : fighters)
                if (other != fighter && !SquadUtility::IsAlly(*fighter->Actor(), *other->Actor())) return other;
            return Ref<PlayerController>();
        };
        const Ref<GameModeManager> modes = MatchModes();
        std::vector<std::string> hurtAtTheStart;
        modes->onGameStarted.WaitEvent(ListenMatch::Host(), [&] {
            for (const Ref<PlayerController>& fighter : fighters)
                if (!fighter->health->IsAlive() || !fighter->health->IsFullHp())
                    hurtAtTheStart.push_back(fmt::format("{} at {} of {}", fighter->NetId(),
                                                         fighter->health->CurrentHealthPoints(),
                                                         fighter->health->MaxHealthPoints()));
        });

        BattleManager::instance->gameModeStarter->StartGameSession();
        ASSERT_TRUE(match.game.StepUntil([&] { return modes->onPrepareForGameStart.IsEventCaused(); }, 30));
        // A bot takes its shield from a call that goes by way of the room to the host that runs it.
        match.Run(0.2f);
        int rounds = 0;
        for (; !modes->IsGameStarted(); ++rounds) {
            ASSERT_LT(rounds, 200) << "the match never starts";
            for (const Ref<PlayerController>& fighter : fighters)
                if (const Ref<PlayerController> foe = foeOf(fighter)) Strike(foe, fighter);
            match.Run(0.5f);
        }
        EXPECT_GE(rounds, 2);
        EXPECT_THAT(hurtAtTheStart, testing::IsEmpty());
        const Ref<PlayerController> host = ListenMatch::Host();
        Strike(foeOf(host), host);
        match.Run(0.2f);
        EXPECT_LT(host->health->CurrentHealthPoints(), host->health->MaxHealthPoints()) << "the shield is gone";
    }
}

// In the warm-up a player picks up and opens nothing, since the start empties every bag; once this peer's player
// has won or lost, his keys steer him no more.
TEST(WarmUp, NothingIsPickedUpInTheWarmUpAndAPlayersResultStopsHisKeys) {
    MatchFixture match;
    const Ref<PlayerController> player = match.AddPlayer();
    ASSERT_TRUE(match.game.StepUntil([&] { return player->IsSkinLoaded(); }));
    match.game.Step(0.1f);
    const Ref<InteractionHandler> hands = player->FindComponent<InteractionHandler>();
    const bool handsBefore = hands->IsEnabled(), keysBefore = player->inputController->IsEnabled();
    const Ref<GameModeManager> modes = BattleManager::instance->gameModeManager;
    modes->onPrepareForGameStart.InvokeEvent();
    EXPECT_FALSE(hands->IsEnabled());
    modes->onGameStarted.InvokeEvent();
    EXPECT_EQ(hands->IsEnabled(), handsBefore);
    EXPECT_EQ(player->inputController->IsEnabled(), keysBefore);
    modes->onGameLose.InvokeEvent();
    EXPECT_FALSE(player->inputController->IsEnabled());
}

} // namespace
} // namespace Torvane
