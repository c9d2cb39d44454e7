/*
 * Steps a listen match in fixed time steps and checks the bots after each one: a living bot must
 * stay within the arena and must get more than a metre away from its last noted place within
 * thirty seconds. A small record per bot keeps that place and its time, and is renewed when the
 * bot moves on or is not alive. The description of a bot's walk is built only when the check for
 * standing still fails, to tell what held it up.
 */
#include "ai/ListenMatch.h"
#include "ai/bots/AiEmulationModules.h"
#include "ai/bots/AiTaskManager.h"
#include "combat/health/Health.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/Terrain.h"
#include "support/TestGame.h"

#include <array>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <map>

namespace Torvane {
namespace {

// What a bot's walk is about, should it stand still: its agent, its way and what it touches ahead.
std::string WalkOf(const AiPlayerController& bot) {
    const Ref<AiMovementEmulationModule> movement = bot.movementEmulationModule;
    if (!movement || !movement->agent) return " no agent";
    const Ref<NavAgent> agent = movement->agent;
    std::string text = fmt::format(" agent {} path {} on mesh {} velocity {}", agent->IsEnabled(), agent->HasPath(),
                                   agent->IsOnMesh(), ToString(agent->Velocity()));
    if (movement->aiMovementTask) text += " to " + ToString(movement->aiMovementTask->movementDestination);
    std::array<Ref<Collider>, 16> touching;
    // The probe sits one unit up and 0.4 metres along the way the agent moves: a velocity of (3,
    // 0, 0) shifts it by 0.4 in x. The tiny vector added keeps the direction defined when the
    // agent stands still and its velocity is zero.
    const Vector3 ahead = bot.Position() + Directions::Up + Normalized(agent->Velocity() + Vector3(1e-4f)) * 0.4f;
    for (const Ref<Collider>& hit :
         Physics::OverlapInto(Convex::Sphere(ahead, 0.5f), touching, {LayerMask::All(), TriggerMode::Ignore}))
        if (hit) text += " touches " + hit->Host()->Name() + " at " + ToString(hit->Host()->GetTransform()->Position());
    return text;
}

// Ten minutes of a match on each arena, its limits raised so that it lasts them, with its room full of bots: none
// falls out of the world, and none that lives stands still for half a minute.
class BotArenas : public testing::TestWithParam<uint8_t> {};

TEST_P(BotArenas, TenMinutesWithoutABotStuckOrOutOfTheWorld) {
    ListenMatch match(GetParam());
    ASSERT_TRUE(match.ready);
    // The limits are raised before the match starts, so that points scored by the bots do not end
    // it early.
    TestGame::Tune(
        R"([{"name": "deathmatch_mode", "data": [{"name": "point_count_limit", "value": 100000}, {"name": "points_count_limit", "value": 100000}]},
                       {"name": "team_deathmatch_mode", "data": [{"name": "point_count_limit", "value": 100000}, {"name": "points_count_limit", "value": 100000}]},
                       {"name": "team_deathmatch_zone_mode", "data": [{"name": "point_count_limit", "value": 100000}, {"name": "points_count_limit", "value": 100000}]},
                       {"name": "capture_the_point_mode", "data": [{"name": "point_count_limit", "value": 100000}, {"name": "points_count_limit", "value": 100000}]},
                       {"name": "king_of_the_hill_mode", "data": [{"name": "point_count_limit", "value": 100000}, {"name": "points_count_limit", "value": 100000}]}])");
    ASSERT_TRUE(match.game.StepUntil([] { return ListenMatch::Bots().size() >= 3; }, 30));
    ASSERT_TRUE(match.Start());
    const Ref<Terrain> ground = Terrain::FindActive();
    ASSERT_TRUE(ground);
    // The place where the bot was last seen to have moved on, and the match time of that moment.
    struct Watch {
        Vector3 from;
        float since = 0;
    };
    // Keyed by the controller's address, which serves as an identity here and is never
    // dereferenced through the map.
    std::map<AiPlayerController*, Watch> watched;
    int checked = 0;
    // Time is counted in simulated seconds, not by a clock, so the length of the run does not
    // depend on the machine's speed.
    for (float time = 0; time < 590 && MatchModes()->IsGameStarted() && !MatchModes()->IsGameEnded();
         time += Time::FixedStep) {
        match.game.Step(Time::FixedStep);
        for (const Ref<AiPlayerController>& bot : ListenMatch::Bots()) {
            const Vector3 at = bot->Position();
            const bool living = bot->GetPlayerController()->health->IsAlive() && bot->IsEnabled();
            Watch& watch = watched[bot.Get()];
            // A dead or disabled bot may lie still for as long as it likes. Renewing its record on
            // each step makes its thirty seconds start afresh when it lives again.
            if (!living) {
                watch = {at, time};
                continue;
            }
            ASSERT_GT(at.y, ground->HeightAt(at) - 3) << ToString(at) << " at " << time;
            // The bound is a square: (89, 89) is inside it, while (90, 0) is not.
            ASSERT_LT(std::max(std::abs(at.x), std::abs(at.z)), 90.f) << ToString(at) << " at " << time;
            // Measured from the noted place and not from the last step, so a slow walk adds up: at
            // 0.05 metres a step it counts after some twenty steps. Circling within a metre does
            // not count.
            if (Distance(at, watch.from) > 1) {
                watch = {at, time};
                ++checked;
            }
            ASSERT_LT(time - watch.since, 30)
                << ToString(at) << " since " << watch.since << " task "
                << (bot->TaskManager()->CurrentTask() ? int(bot->TaskManager()->CurrentTask()->GetAiTaskType()) : -1)
                << " stopped " << bot->TaskManager()->IsStopped() << " target " << bool(bot->Target()) << " emulating "
                << bot->GetActorBehaviourEmulator()->IsInEmulation() << WalkOf(*bot);
        }
    }
    // Shows that the bots did walk, since a run whose bots were dead or missing would pass the
    // checks in the loop.
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Arenas, BotArenas, testing::Values(100, 120, 121, 122, 123, 124),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             // The conversion widens the byte to an integer, so the name reads
                             // Preset100 and does not hold a raw character.
                             return "Preset" + std::to_string(info.param);
                         });

} // namespace
} // namespace Torvane
