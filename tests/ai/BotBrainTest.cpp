/*
 * Exercises the parts a bot decides with: timed tasks, target search, sight, points of interest,
 * and the manager that puts pooled bots into play. Apart from the task test, which drives a bare
 * task in its own world, each test builds a match, steps it briefly so that its players are set
 * up, then arranges positions or health and calls the module directly. Outcomes are read from
 * return values, module state, raised events and logged messages.
 */
#include "actors/player/PlayerController.h"
#include "ai/bots/AiCaptureThePointModule.h"
#include "ai/bots/AiPlayerController.h"
#include "ai/bots/AiTargeting.h"
#include "ai/bots/AiTaskManager.h"
#include "ai/managers/BotManager.h"
#include "combat/health/Health.h"
#include "engine/physics/colliders/Terrain.h"
#include "match/MatchFixture.h"
#include "shell/BattleManager.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

void Place(const Ref<PlayerController>& player, Vector3 at) { player->GetTransform()->SetPosition(at); }

// Which of the task's events were raised, after a run of operations on it.
TEST(BotTasks, EndOnceByTheFirstOfCompletionInterruptionAndTimeOut) {
    enum class Step { Complete, Interrupt, RunOut };
    // An interrupted task can still be completed, so the third case counts one of each, while a
    // completed task raises nothing more for an interruption or a time-out.
    const struct {
        std::vector<Step> steps;
        int completed, interrupted, timedOut;
    } cases[] = {{{Step::Complete, Step::Interrupt, Step::RunOut}, 1, 0, 0},
                 {{Step::RunOut, Step::RunOut}, 0, 0, 1},
                 {{Step::Interrupt, Step::Complete}, 1, 1, 0},
                 {{Step::Complete, Step::Complete}, 1, 0, 0}};
    for (const auto& [steps, completed, interrupted, timedOut] : cases) {
        TestWorld world;
        const auto task = MakeShared<AiMovementTask>(nullptr, 15, Vector3(), 2);
        int counts[4] = {};
        task->OnTaskCompleted.Add([&counts] { ++counts[0]; });
        task->OnTaskInterrupted.Add([&counts] { ++counts[1]; });
        task->OnTimePassed.Add([&counts] { ++counts[2]; });
        task->OnTaskEnded.Add([&counts] { ++counts[3]; });
        for (const Step step : steps) {
            if (step == Step::Complete) task->Complete();
            if (step == Step::Interrupt) task->Interrupt();
            // Sixteen seconds of steps is long enough for a running task to time out. A second
            // RunOut goes on updating the ended task to show that the time-out is not raised
            // again.
            for (float time = 0; step == Step::RunOut && time < 16; time += Time::FixedStep) {
                world.Step(Time::FixedStep);
                // The qualified name calls the base class's Update directly, bypassing any
                // override in the movement task, which was built here with a null first argument.
                task->AiTask::Update();
            }
        }
        EXPECT_EQ(counts[0], completed);
        EXPECT_EQ(counts[1], interrupted);
        EXPECT_EQ(counts[2], timedOut);
        // Holds for every case, even the one where both interruption and completion were raised.
        EXPECT_EQ(counts[3], 1);
        EXPECT_TRUE(task->IsTaskEnded());
    }
}

// Of the players in reach, the last in the registry is the one; the invisible, the dead and the far are not.
TEST(BotTargeting, FindsTheLastLivingVisibleEnemyWithinReach) {
    MatchFixture match;
    const Ref<PlayerController> bot = match.AddBot();
    const Ref<PlayerController> near = match.AddPlayer(), nearer = match.AddPlayer(), hidden = match.AddPlayer(),
                                dead = match.AddPlayer(), far = match.AddPlayer();
    match.game.Step(0.1f);
    // The distances from the bot are 10, 5, 3, 3 and 16. The hidden and the dead stand closer than
    // both valid candidates, and they and the far one were added after nearer, so neither distance
    // nor registry order would rule them out.
    Place(bot, {0, 0, 0});
    Place(near, {10, 0, 0});
    Place(nearer, {0, 0, 5});
    Place(hidden, {3, 0, 0});
    Place(dead, {-3, 0, 0});
    Place(far, {0, 0, 16});
    hidden->isVisible = false;
    dead->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    const Ref<AiPlayerController> brain = bot->FindComponent<AiPlayerController>();
    ASSERT_TRUE(brain && brain->TargetDetermination());
    AiTargetDeterminationModule& targets = *brain->TargetDetermination();
    EXPECT_EQ(targets.FindTarget(), nearer);

    // Subscribed only after the successful search, so the count belongs to the failed one below.
    int notFound = 0;
    targets.OnTargetNotFound.Add([&notFound](Ref<AiPlayerController>) { ++notFound; });
    Place(nearer, {0, 0, 30});
    Place(near, {0, 0, 30});
    EXPECT_EQ(targets.FindTarget(), nullptr);
    EXPECT_EQ(notFound, 1);

    // SetTarget does not apply the search's reach: near now stands 30 away and is still accepted.
    // A null is refused with a log entry, and the previous target stays.
    ASSERT_TRUE(targets.SetTarget(near));
    EXPECT_FALSE(targets.SetTarget(nullptr));
    EXPECT_EQ(targets.CurrentTarget(), near);
    EXPECT_EQ(CountLogged("TARGET IS NULL"), 1);
}

// The permission to cast follows sight a tenth of a second late, both ways.
TEST(BotVision, LetsTheBotCastATenthOfASecondAfterItSeesItsTargetAndStopsAsLateBehindCover) {
    MatchFixture match;
    const Ref<PlayerController> bot = match.AddBot();
    const Ref<PlayerController> target = match.AddPlayer();
    match.game.Step(0.1f);
    Place(bot, {0, 0, 0});
    Place(target, {0, 0, 8});
    const Ref<AiPlayerController> brain = bot->FindComponent<AiPlayerController>();
    brain->TargetDetermination()->SetTarget(target);
    AiVisionModule& vision = *brain->visionModule;
    // Runs sight and game in steps of 0.02 seconds. The 0.001 margin absorbs float rounding, so
    // 0.06 gives three rounds and not a fourth.
    const auto look = [&](float seconds) {
        for (; seconds > 0.001f; seconds -= 0.02f) {
            vision.Update();
            match.game.Step(0.02f);
        }
    };
    look(0.06f);
    EXPECT_TRUE(vision.isPlayerInVision);
    EXPECT_FALSE(vision.canAttack);
    // Together with the first look this makes 0.16 seconds of sight, past the delay that 0.06 had
    // not reached.
    look(0.1f);
    EXPECT_TRUE(vision.canAttack);

    // The wall covers z from 3.5 to 4.5 and x from -3 to 3, across the line from the bot at z 0 to
    // its target at z 8.
    match.game.Spawn(R"({"layer": "Environment", "position": [0, 1, 4],
        "components": {"BoxCollider": {"size": [6, 4, 1]}}})");
    match.game.Step(0.02f);
    look(0.06f);
    EXPECT_FALSE(vision.isPlayerInVision);
    // Sight is already lost, but the permission outlasts it until the delay has run.
    EXPECT_TRUE(vision.canAttack);
    look(0.1f);
    EXPECT_FALSE(vision.canAttack);
}

// The walk over the map's points of interest stops at the first that serves everyone.
TEST(BotPlaces, SortThePointsOfInterestOfEachSideUntilTheFirstForAll) {
    MatchFixture match;
    const auto point = [&](const char* json) {
        return match.game.Spawn(std::string(R"({"components": {"PointOfInterest": )") + json + "}}")
            ->FindComponent<PointOfInterest>();
    };
    const Ref<PointOfInterest> blue = point(R"({"isSquadDepended": true, "interestedSquadId": 0})");
    const Ref<PointOfInterest> red = point(R"({"isSquadDepended": true, "interestedSquadId": 1})");
    // Squad 7 gets no list, and its point causes the error expected below. The walk still goes on
    // to the open point, which ends it, so the second point of squad 1 is never sorted.
    point(R"({"isSquadDepended": true, "interestedSquadId": 7})");
    const Ref<PointOfInterest> open = point("{}");
    point(R"({"isSquadDepended": true, "interestedSquadId": 1})");
    ExpectError("Error in POI squad id");
    const Ref<PlayerController> bot = match.AddBot();
    match.game.Step(0.1f);
    const AiCaptureThePointModule& places = *bot->FindComponent<AiPlayerController>()->captureThePointModule;
    // The full list keeps all five points, including those the sorting passed over or never
    // reached.
    EXPECT_EQ(places.PointsOfInterests().size(), 5u);
    EXPECT_EQ(places.squadBasedPointsOfInterests.at(0), std::vector{blue});
    EXPECT_EQ(places.squadBasedPointsOfInterests.at(1), std::vector{red});
    // The pick is random, so it is drawn repeatedly to give a wrongly listed point a chance to
    // show.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(places.GetRandomSquadBasedPointOfInterest(1), red);
    // A squad without a list still gets some point, along with a logged error, and not null.
    EXPECT_TRUE(places.GetRandomSquadBasedPointOfInterest(4));
    EXPECT_EQ(CountLogged("Error with squad id 4"), 1);
    (void)open;
}

// A pooled bot that has died meanwhile is passed over, and leaves the pool.
TEST(BotManager, PutsOnlyALivingPooledBotIntoPlay) {
    MatchFixture match;
    Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
    const Ref<PlayerController> human = match.AddPlayer();
    const Ref<PlayerController> living = match.AddBot(), dead = match.AddBot();
    match.game.Step(0.1f);
    const Ref<BotManager> manager =
        match.game.Spawn(R"({"components": {"BotManager": {}}})")->FindComponent<BotManager>();
    const Ref<AiPlayerController> first = living->FindComponent<AiPlayerController>();
    const Ref<AiPlayerController> second = dead->FindComponent<AiPlayerController>();
    dead->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    manager->botsPool = {first, second};
    EXPECT_EQ(manager->EnableBot(human), first);
    // One call empties the pool of both bots: the living one was put into play and the dead one
    // dropped.
    EXPECT_TRUE(manager->botsPool.empty());
    EXPECT_EQ(first->Target(), human);
    EXPECT_TRUE(first->IsEnabled());
    // With the pool empty, there is no bot to give and the result is null.
    EXPECT_EQ(manager->EnableBot(human), nullptr);
    // Behind the player, on the ground.
    const Vector3 at = living->GetTransform()->Position();
    // The bot is set one unit above the terrain height at its own position.
    EXPECT_NEAR(at.y, Terrain::FindActive()->HeightAt(at) + 1, 0.05f);
}

TEST(BotManager, FindsTheGroundUnderAPointAndSaysSoWhenThereIsNone) {
    MatchFixture match;
    Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
    match.game.Step(0.1f);
    const auto [onMap, hit] = BotManager::TerrainCollidingPoint({10, 0, 10});
    EXPECT_TRUE(hit);
    EXPECT_NEAR(onMap.y, Terrain::FindActive()->HeightAt(onMap) + 1, 0.05f);
    const auto [offMap, none] = BotManager::TerrainCollidingPoint({5000, 0, 5000});
    EXPECT_FALSE(none);
    // Without ground, x and z come back unchanged and y is 100. The point alone does not reveal
    // the miss, so a caller has to check the flag.
    EXPECT_EQ(offMap, Vector3(5000, 100, 5000));
}

} // namespace
} // namespace Torvane
