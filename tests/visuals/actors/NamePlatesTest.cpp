/*
 * Checks the name plate above another player's mage: its text and colour, the distance at which it
 * shows, and its turn towards the camera. The fixture adds two players to a match and makes mine
 * the local one, and the tests then read the plate of other, found under its worldCanvas.
 */
#include "visuals/actors/NamePlates.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchFixture.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "visuals/camera/CameraController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct NamePlates : MatchFixture, testing::Test {
    NamePlates() {
        mine->nickName = "Me";
        other->nickName = "<color=#FF0000>Red</color>";
        MakeLocal(mine);
        // The names and the local player are set before this first step, so the plates start with
        // them in place.
        game.Step(Time::FixedStep);
    }

    Ref<Label> PlateOf(const Ref<PlayerController>& player) const {
        return player->worldCanvas->Child("Name")->FindComponent<Label>();
    }

    Ref<PlayerController> mine = AddPlayer(), other = AddPlayer();
};

TEST_F(NamePlates, ShowTheNameAsTypedInTheEnemyOrTheAllyColourAfterEverySquadChange) {
    const Ref<Label> plate = PlateOf(other);
    EXPECT_EQ(plate->Text(), "<color=#FF0000>Red</color>");
    const Ref<PlayerNameColor> colour = plate->FindComponent<PlayerNameColor>();
    // With no squad shared yet, the other player counts as an enemy.
    EXPECT_EQ(plate->color, colour->EnemyColor());
    EXPECT_EQ(ToHex(colour->EnemyColor()), ToHex(*ParseColor("#AB575B")));
    const Ref<Squad> squad = BattleManager::instance->squadManager->InternalCreateSquad(true);
    squad->AddMember(mine->squadMember);
    squad->AddMember(other->squadMember);
    EXPECT_EQ(plate->color, colour->AllyColor());
    squad->RemoveMember(other->squadMember);
    EXPECT_EQ(plate->color, colour->EnemyColor());
}

TEST_F(NamePlates, ShowOnlyNearTheLocalPlayerAndLookOnceASecond) {
    const Ref<Label> plate = PlateOf(other);
    other->GetTransform()->SetPosition(mine->GetTransform()->Position() + Vector3(30, 0, 0));
    game.Step(0.5f);
    // Counted from the start of this test, the checks fall at about 0.5, 1.1, 1.4 and 2.2 seconds:
    // before the first look, after it, still before the second, and after that.
    EXPECT_TRUE(plate->IsEnabled()) << "not before the first second";
    game.Step(0.6f);
    EXPECT_FALSE(plate->IsEnabled());
    other->GetTransform()->SetPosition(mine->GetTransform()->Position() + Vector3(4, 0, 0));
    game.Step(0.3f);
    EXPECT_FALSE(plate->IsEnabled()) << "until the next look";
    game.Step(0.8f);
    EXPECT_TRUE(plate->IsEnabled());
}

TEST_F(NamePlates, TurnAsTheCameraDoesWhereverTheMageFaces) {
    const Ref<Camera> camera =
        Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion())->FindComponent<Camera>();
    camera->GetTransform()->SetPose({3, 4, -6}, Euler(20, 30, 0));
    other->GetTransform()->SetRotation(Euler(0, 135, 0));
    game.Step(0.05f);
    const Quaternion plate = other->worldCanvas->GetTransform()->Rotation();
    // A quaternion and its negative are the same turn, so the size of the dot product is compared;
    // 1 means equal.
    EXPECT_GT(std::abs(Dot(plate, camera->GetTransform()->Rotation())), 0.9999f);
}

} // namespace
} // namespace Torvane
