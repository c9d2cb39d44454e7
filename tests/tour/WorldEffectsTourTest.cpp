/*
 * Stages spell marks of two players and a walking wolf in one scene, photographs it once, and
 * compares the colour of the two poison rings by pixel. The marks are placed first, then the loop
 * that moves the wolf also gives them time to show, and the picture comes last. The rings are the
 * only thing asserted; the geyser, the fist and the prints are there for the saved picture.
 */
#include "combat/impacts/Impact.h"
#include "engine/physics/CapsuleMover.h"
#include "match/MatchFixture.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "projectiles/spawnables/MarkAoE.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Spell marks on a lawn as the local player sees them: his own poison patch ringed in blue, a stranger's in red, a
// geyser's soaked ground, a stone fist's cracks and a frost wolf's paw prints behind it.
TEST(WorldEffectsTour, OnesOwnPoisonIsRingedBlueAStrangersRedAndTheGroundShowsWhatStruckIt) {
    MatchFixture match;
    TestGame& game = match.game;
    OpenGraphics({1280, 720});
    Studio(game, {0, 9, -9}, {45, 0, 0}, 50, 80);
    const Ref<PlayerController> local = match.AddPlayer(), stranger = match.AddPlayer();
    match.MakeLocal(local);
    // Thirty units below the marks, the players own the spells without standing on the lawn.
    for (const Ref<PlayerController>& player : {local, stranger}) player->GetTransform()->SetPosition({0, -30, 0});
    game.Step(0.1f, 0.05f);

    const auto place = [&](const char* id, Vector3 at, const Ref<PlayerController>& owner) {
        const Ref<SpawnableObject> made =
            Instantiate(Load<SceneObject>(id), at, Quaternion())->FindComponent<SpawnableObject>();
        made->Init(MakeShared<ImpactSource>(ImpactDataId::Environment, owner->Actor(), ImpactSourceType::Spell));
        return made;
    };
    place("spawnables/poison_mark", {-5, 0, 1}, local);
    place("spawnables/poison_mark", {4.5f, 0, 1}, stranger);
    place("spawnables/geyser", {-3, 0, -5}, stranger);
    place("spawnables/stone_fist", {3, 0, -5}, stranger);
    const Ref<CapsuleMover> wolf =
        Instantiate(Load<SceneObject>("spawnables/wolf"), Vector3(0.5f, 0, 6), Euler(0, 180, 0))
            ->FindComponent<CapsuleMover>();
    // Twenty-four moves of 0.2 take an unhindered wolf 4.8 units, from z 6 to about 1.2.
    for (int step = 0; step < 24; ++step) {
        wolf->Move(Vector3(0, -0.2f, -0.2f));
        game.Step(0.05f, 0.05f);
    }
    const Screenshot shown;
    shown.Save("tour_world_effects");

    // Sums blue minus red at 21 points, 0.3 radians apart, on a circle of radius 3 just above the
    // ground.
    const auto blueOverRed = [&](Vector3 rim) {
        float sum = 0;
        for (float turn = 0; turn < 6.28f; turn += 0.3f) {
            const Color seen = shown.AtWorld(rim + Vector3(std::cos(turn) * 3, 0.15f, std::sin(turn) * 3));
            sum += seen.b - seen.r;
        }
        return sum;
    };
    // Over 21 points a margin of 1 is about 0.05 a point.
    EXPECT_GT(blueOverRed({-5, 0, 1}), blueOverRed({4.5f, 0, 1}) + 1) << "the own rim is bluer than the stranger's";
}

} // namespace
} // namespace Torvane
