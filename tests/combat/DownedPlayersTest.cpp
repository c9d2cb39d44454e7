/*
 * Plays out what follows when a player is downed: crawling, rescue, finishing moves and the offers
 * that lead to them. The fixture gives the three players fixed parts: the first finishes, the
 * second is the victim, the third strikes it down. Tests go through Down, or through Finish, which
 * calls Down first, and then step the game to the moment they check. Since the third player's blow
 * and the first player's finisher are separate, a test can tell which of them is credited with the
 * kill.
 */
#include "actors/interaction/InteractionHandler.h"
#include "actors/interaction/Interactions.h"
#include "actors/movement/MoveForce.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundation/ids/Layer.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "spells/controller/SpellController.h"
#include "support/LogGuard.h"
#include "support/NetworkParts.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Three shipped players on the proving ground: the third downs the second, whom the first may finish.
class DownedPlayers : public testing::Test {
protected:
    // The battle hub comes first, then the ground, then the players. Ids 55, 56 and 57 stand at x
    // = 0, 3 and 6. Their network parts are initialised once the three exist, and the steps after
    // that let them settle before a test starts.
    DownedPlayers() {
        game.Spawn(R"({"base": "shell/battle_hub",
            "components": {"PlayerManager": {}, "BattleManager": {"playerManager": "."}}})");
        Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
        for (int id : {55, 56, 57})
            players.push_back(game.Spawn(fmt::format(R"({{"base": "actors/player", "position": [{0}, 0.5, 0],
                    "components": {{"NetworkView": {{"netId": {1}}}}}}})",
                                                     (id - 55) * 3, id))
                                  ->FindComponent<PlayerController>());
        for (const Ref<PlayerController>& player : players) InitializeNetworkParts(player->Host());
        game.Step(0.5f);
        handler = players[0]->FindComponent<FatalityHandler>();
        victim = players[1]->health;
        // With this set, a deadly impact puts the victim into the downed state that these tests
        // need.
        victim->allowPreDeath = true;
        game.Step(0.1f);
    }

    // Downs the victim with a spell of the third player's.
    void Down() {
        // The source carries the third player's actor, net id 57, which the kill test later
        // expects to find as the owner of the kill.
        victim->ApplyDeadlyImpact(
            MakeShared<ImpactSource>(ImpactDataId::FrostShard, players[2]->Actor(), ImpactSourceType::Spell));
        EXPECT_TRUE(victim->IsPreDeath());
    }
    // And then finishes it.
    Ref<Fatality> Finish(FatalityType type = FatalityType::Blackhole) {
        Down();
        // The place is noted before the finisher starts, since the move carries and turns its
        // victim. Tests compare with it to see that a rescue puts the victim back.
        origin = victim->GetTransform()->Position();
        handler->chosenFatalityType = type;
        handler->StartApplyFatality(*players[1]->FindComponent<FatalityInteraction>());
        return handler->currentFatality;
    }

    // Declared first, so the game is destroyed last, after the references into it below.
    TestGame game;
    std::vector<Ref<PlayerController>> players;
    Ref<FatalityHandler> handler;
    Ref<Health> victim;
    Vector3 origin;
};

TEST_F(DownedPlayers, CrawlAtAThirdOfTheirSpeedAndCannotJumpOrCastUntilRescued) {
    const Ref<MovementController> movement = players[1]->movementController;
    // The walking speed is read before the blow, as the crawl is checked as 0.3 of it and the
    // rescue must restore it in full.
    const float speed = movement->ActorMoveForce()->speed.currentValue;
    ASSERT_GT(speed, 0);
    Down();
    game.Step(0.1f);
    EXPECT_NEAR(movement->ActorMoveForce()->speed.currentValue, speed * 0.3f, 1e-4);
    EXPECT_EQ(movement->jumpBlockers.size(), 1u);
    EXPECT_FALSE(players[1]->spellController->ActiveSpellBlockers().empty());
    victim->Rescue(BattleManager::EnvironmentImpactSource());
    game.Step(0.1f);
    EXPECT_FLOAT_EQ(movement->ActorMoveForce()->speed.currentValue, speed);
    EXPECT_TRUE(movement->jumpBlockers.empty());
    EXPECT_TRUE(players[1]->spellController->ActiveSpellBlockers().empty());
}

TEST_F(DownedPlayers, AFinisherHoldsTheVictimImmuneAndARescueBeforeTheKillBreaksItOffAndPutsItBack) {
    int started = 0, interrupted = 0, destroyed = 0;
    // These two are added before Finish, because the start is raised while Finish runs. The
    // interruption can only be listened for afterwards, on the move that Finish returns.
    handler->OnStartApplyFatality.Add([&] { ++started; });
    handler->OnDestroyFatality.Add([&] { ++destroyed; });
    const Ref<Fatality> fatality = Finish();
    ASSERT_TRUE(fatality);
    fatality->Interrupted.Add([&] { ++interrupted; });
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(handler->IsFatalityAppying());

    std::vector<std::pair<float, float>> seen;
    // Each blow is noted as a pair of the value dealt and the value applied, so an immune victim
    // shows up as (-30, 0).
    victim->ImpactReceived.Add(
        [&](Ref<Health>, const Impact& impact, float applied) { seen.emplace_back(impact.PureValue(), applied); });
    // One harmful and one healing impact: immunity holds off both, and the downed health bar stays
    // full.
    for (const float value : {-30.f, 20.f})
        victim->RpcReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), value));
    EXPECT_FLOAT_EQ(victim->preDeathHealthBar.CurrentHealthPoints(), victim->preDeathHealthBar.MaxHealthPoints());
    EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{{-30, 0}, {20, 0}}))
        << "the blows are seen as dealt, and none is taken";

    game.Step(1);
    EXPECT_NE(victim->GetTransform()->Rotation(), Quaternion()) << "the black hole spins its victim";
    victim->Rescue(BattleManager::EnvironmentImpactSource());
    game.Step(0.1f);
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(destroyed, 1);
    // The reference turns false once its object is destroyed, so this shows that the move itself
    // is gone.
    EXPECT_FALSE(fatality);
    EXPECT_FALSE(handler->IsFatalityAppying());
    EXPECT_TRUE(victim->IsAlive());
    EXPECT_EQ(victim->GetTransform()->Position(), origin);
    // With the 1.1 seconds already stepped this comes to 5.1, well past the three and a half at
    // which the black hole would have killed.
    game.Step(4);
    EXPECT_TRUE(victim->IsAlive()) << "no kill comes after the rescue";
    const float whole = victim->CurrentHealthPoints();
    victim->RpcReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -30));
    // The blow deals 30 and armour may take some of it, so the check asks only that more than 20
    // got through.
    EXPECT_LT(victim->CurrentHealthPoints(), whole - 20) << "and the victim is no longer immune, but for armour";
}

TEST_F(DownedPlayers, AFinisherKillsAtItsTimeInTheNameOfWhoeverDownedTheVictimAndEndsAfterItsLife) {
    ImpactSourceRef killer;
    victim->Died.Add([&](Ref<Health>, ImpactSourceRef source) { killer = source; });
    const Ref<Fatality> fatality = Finish();
    ASSERT_TRUE(fatality);
    int ended = 0;
    fatality->Ended.Add([&] { ++ended; });
    // 3.2 seconds is just short of the kill at 3.5. The half second allowed next reaches 3.7, so a
    // kill much too early or too late fails.
    game.Step(3.2f);
    EXPECT_TRUE(victim->IsPreDeath()) << "the black hole kills at three and a half seconds";
    EXPECT_TRUE(game.StepUntil([&] { return victim->IsDead(); }, 0.5f));
    ASSERT_TRUE(killer);
    EXPECT_EQ(killer->type, ImpactSourceType::Fatality);
    EXPECT_EQ(killer->impactDataId, ImpactDataId::FatalityBlackhole);
    EXPECT_EQ(killer->impactOwner->NetId(), 57) << "the one who downed the victim, not the one who finished it";

    // Past the kill, a resurrection no longer breaks the move off: it runs to its end.
    victim->Resurrect(BattleManager::EnvironmentImpactSource());
    EXPECT_TRUE(fatality);
    // The move's own end destroys it. It must raise Ended once, in contrast to the rescue above,
    // which raises Interrupted.
    EXPECT_TRUE(game.StepUntil([&] { return !fatality; }, 2));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(handler->IsFatalityAppying());
}

TEST_F(DownedPlayers, TheRiftLiftsItsVictimBySmallerStepsForASecondThenDropsIt) {
    const Ref<BlackHole2> rift = Finish(FatalityType::Blackhole2).As<BlackHole2>();
    ASSERT_TRUE(rift);
    const float start = origin.y;
    // The first update runs as the move starts; each step after it climbs 0.0005 less.
    game.Step(Time::FixedStep);
    // Two climbs have been made by now: 0.05 in the update at the start and 0.0495 in this step,
    // 0.0995 together.
    EXPECT_NEAR(rift->finalPosition.y - start, 0.05f + 0.0495f, 1e-4);
    // This passes the second for which the rift lifts, so the next step is one of the drop, which
    // falls by 0.5 a step.
    game.Step(1.2f);
    EXPECT_TRUE(rift->state);
    const float dropping = rift->finalPosition.y;
    game.Step(Time::FixedStep);
    EXPECT_NEAR(rift->finalPosition.y, dropping - 0.5f, 1e-4);
}

// The line from a finishing blow or a rescue to its handler is cast only while the offer could stand; a refused one
// still brings the moved colliders into the physics' tree, as the line did, so that later queries find the same.
TEST_F(DownedPlayers, AFinishingBlowIsOfferedOnlyToTheDownedInSightAndARefusedOfferStillBringsTheTreeUpToDate) {
    const Ref<InteractionHandler> finisher = players[0]->FindComponent<InteractionHandler>();
    const Ref<FatalityInteraction> finish = players[1]->FindComponent<FatalityInteraction>();
    const Ref<RescueInteraction> rescue = players[1]->FindComponent<RescueInteraction>();
    const Ref<Collider> stone =
        game.Spawn(R"({"layer": "Default", "position": [30, 0.5, 30], "components": {"BoxCollider": {}}})")
            ->FindComponent<Collider>();
    game.Step(0.1f);
    // Tells whether a refused offer brought the stone's change of layer into the tree. The change
    // must not be there before the question and must be there after it. Each call needs a layer
    // that the stone is not yet on, which is why the calls below use Items and then Enemy.
    const auto refusedMovesTheTree = [&](InteractionBehaviour& offer, Layer layer) {
        stone->Host()->SetLayer(layer);
        const bool before = PhysicsWorld::IsInTree(*stone, LayerMask::Of(layer));
        const bool offered = offer.CanInteractWith(*finisher);
        return !before && !offered && PhysicsWorld::IsInTree(*stone, LayerMask::Of(layer));
    };
    EXPECT_TRUE(refusedMovesTheTree(*finish, Layer::Items)) << "the victim stands";
    Down();
    EXPECT_TRUE(refusedMovesTheTree(*rescue, Layer::Enemy)) << "a foe is not rescued";
    EXPECT_TRUE(finish->CanInteractWith(*finisher));
    // At x = 1.5 the wall stands midway between the finisher at 0 and the victim at 3, across the
    // line between them.
    const Ref<SceneObject> wall = game.Spawn(
        R"({"layer": "Environment", "position": [1.5, 1, 0], "components": {"BoxCollider": {"size": [0.3, 4, 4]}}})");
    EXPECT_FALSE(finish->CanInteractWith(*finisher)) << "behind a wall";
    // Destroyed at once and not at the end of a frame, as the offer is asked again with no step
    // between.
    wall->DestroyNow();
    EXPECT_TRUE(finish->CanInteractWith(*finisher));
}

TEST(FatalityLibrary, KeepsTheFirstTemplateOfATypeAndNamesAMissingOne) {
    TestWorld world;
    const auto make = [&](const char* type) {
        return world.Spawn(fmt::format(R"({{"components": {{"Fatality": {{"type": "{}"}}}}}})", type))
            ->FindComponent<Fatality>();
    };
    FatalityLibrary library;
    // The second Blackhole is the duplicate: it is logged once and the first entry stays the one
    // found. Blackhole2 is left out on purpose for the failed search below.
    library.fatalityList = {make("Blackhole"), make("Blackhole"), make("Lighting")};
    library.Init();
    EXPECT_EQ(CountLogged("Duplicate prefab: [Blackhole]"), 1);
    EXPECT_EQ(library.Find(FatalityType::Blackhole), library.fatalityList[0]);
    // The error has to be announced before the search that logs it.
    ExpectError("[FatalityLibrary] FatalityType [Blackhole2] prefab not founded!");
    EXPECT_FALSE(library.Find(FatalityType::Blackhole2));
}

} // namespace
} // namespace Torvane
