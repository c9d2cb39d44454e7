/*
 * Checks how the player registry counts downed, dead and bot players, and that it drops one who
 * leaves and refuses one it already holds.
 */
#include "actors/characters/Character.h"
#include "combat/health/Health.h"
#include "foundation/ids/CustomParameters.h"
#include "match/MatchFixture.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct PlayerRegistry : MatchFixture, testing::Test {};

TEST_F(PlayerRegistry, CountsTheDownedAsAliveAndNeverCountsABot) {
    EventDictionary bot;
    bot.Set(ByteKey(ActorSpawnParameter::IsBot), true);
    bot.Set(ByteKey(ActorSpawnParameter::CharacterId), uint8_t(CharacterId::Earth));
    const Ref<PlayerController> downed = AddPlayer(), killed = AddPlayer(), robot = AddPlayer(bot);
    EXPECT_EQ(robot->GetCharacter()->characterId, CharacterId::Earth);
    EXPECT_EQ(Registry()->PlayersCount(), 3);
    EXPECT_EQ(Registry()->RealPlayersCount(), 2);
    downed->health->allowPreDeath = true;
    downed->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    killed->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    // The two are the downed player and the bot: being a bot takes him out of the real players'
    // count, not out of this one.
    EXPECT_EQ(Registry()->AlivePlayersCount(), 2);
    robot->Actor()->OnNetworkDestroy();
    EXPECT_EQ(Registry()->PlayersCount(), 2);
    EXPECT_FALSE(Registry()->players.contains(robot->NetId()));
}

TEST_F(PlayerRegistry, ASecondRegistrationIsRefusedAndRaisesNothing) {
    const Ref<PlayerController> player = AddPlayer();
    int spawned = 0;
    // Added after AddPlayer has registered the player, so the count starts at zero and a spawn
    // raised by the second call would show.
    Registry()->PlayerSpawned.Add([&] { ++spawned; });
    // Announced before the call that logs it.
    ExpectError("is already registered!");
    Registry()->RegisterPlayer(player);
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(Registry()->PlayersCount(), 1);
}

} // namespace
} // namespace Torvane
