/*
 * Checks that the colour on a capture point's crystal follows the owner of the point. The test
 * builds a match with two one-man squads, instantiates the point and hands it round with
 * ChangeOwner, reading the emission colour back from the crystal's renderer properties after each
 * change.
 */
#include "vfx/materials/EmissiveCapturablePointController.h"
#include "engine/render/components/Renderer.h"
#include "match/MatchFixture.h"
#include "match/capture/CapturablePoint.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped capture point, held by nobody, then by the local player's squad, then by another.
TEST(EmissiveCapturePoint, TheCrystalGlowsInTheColourOfWhoeverHoldsThePoint) {
    MatchFixture match;
    const Ref<PlayerController> mine = match.AddPlayer(), theirs = match.AddPlayer();
    match.MakeLocal(mine);
    const Ref<SquadManager> squads = BattleManager::instance->squadManager;
    const Ref<Squad> ours = squads->InternalCreateSquad(true), other = squads->InternalCreateSquad(true);
    ours->AddMember(mine->squadMember);
    other->AddMember(theirs->squadMember);
    const Ref<CapturablePoint> point = Instantiate(Load<CapturablePoint>("match/objects/capture_point"));
    match.game.Step(Time::FixedStep);
    const Ref<Renderer> crystal = point->Host()->Child("Crystal")->FindComponent<Renderer>();
    ASSERT_TRUE(crystal);
    // A lambda, so that each check reads the renderer afresh.
    const auto glow = [&] { return crystal->Properties().GetColor("_EmissionColor"); };
    EXPECT_EQ(glow(), point->idleColor);
    EXPECT_GT(crystal->Properties().GetFloat("_EmissionPower"), 0);
    // No step is run between a change of owner and its check, so ChangeOwner itself has to bring
    // the new colour to the renderer.
    point->ChangeOwner(ours->Id());
    EXPECT_EQ(glow(), point->allyColor);
    point->ChangeOwner(other->Id());
    EXPECT_EQ(glow(), point->enemyColor);
    point->ChangeOwner(CapturablePoint::NullSquadId);
    EXPECT_EQ(glow(), point->idleColor);
}

} // namespace
} // namespace Torvane
