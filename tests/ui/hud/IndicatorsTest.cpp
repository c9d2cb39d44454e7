#include "ui/hud/indicators/Indicators.h"
#include "actors/player/PlayerSettings.h"
#include "combat/health/Health.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "match/MatchFixture.h"
#include "match/squads/SquadMember.h"
#include "spells/controller/PlayerSpellController.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/indicators/PlayerIndicators.h"
#include "ui/hud/squads/SquadPanels.h"
#include "visuals/camera/CameraController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The local player and two others in a row before the battle camera, with the shipped HUD.
struct Indicators : MatchFixture, testing::Test {
    Indicators() {
        Screen::SetResolution(1280, 720, false);
        // A name is shown as it is written, never read as markup.
        for (const char* name : {"Mage 0", "Mage 1", "<b>Mage</b> 2"}) Named(AddPlayer(), name);
        const Ref<CameraController> rig =
            Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
        camera = rig->FindComponent<Camera>();
        EXPECT_TRUE(game.StepUntil([&] { return players[1]->IsSkinLoaded() && players[2]->IsSkinLoaded(); }));
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(players[0]);
        // As the first one's own peer sees it.
        MakeLocal(players[0]);
        Look();
    }

    static void Named(const Ref<PlayerController>& player, const std::string& name) { player->nickName = name; }
    // From behind and above the row, towards its middle.
    void Look() {
        camera->GetTransform()->SetPose(Vector3(3, 2, -9), LookRotation(Vector3(0, -0.1f, 1)));
        game.Step(Time::FixedStep);
    }

    Ref<PlayerIndicatorFollowing> IndicatorOf(const Ref<PlayerController>& player) const {
        for (const Ref<PlayerIndicatorFollowing>& indicator :
             hud->FindAllInChildren<PlayerIndicatorFollowing>(Inactive::Include))
            if (indicator->Target() && indicator->Target()->NetId() == player->NetId()) return indicator;
        return nullptr;
    }

    Ref<Camera> camera;
    Ref<SceneObject> hud;
};

TEST_F(Indicators, EveryOtherPlayerGetsANamedIndicatorInEnemyColoursAndLosesItsNamePlate) {
    EXPECT_EQ(IndicatorOf(players[0]), nullptr);
    for (const int i : {1, 2}) {
        const Ref<PlayerIndicatorFollowing> indicator = IndicatorOf(players[i]);
        ASSERT_TRUE(indicator) << i;
        EXPECT_EQ(indicator->targetName->Text(), players[i]->nickName);
        EXPECT_EQ(indicator->targetName->color, indicator->enemyColorName);
        if (const Ref<Label> plate = players[i]->playerSettings->playerNameText) {
            EXPECT_FALSE(plate->Host()->IsActive());
        }
    }
    // One who comes later is announced as well, and loses its plate too.
    const Ref<PlayerController> late = AddPlayer();
    EXPECT_TRUE(IndicatorOf(late));
    if (const Ref<Label> plate = late->playerSettings->playerNameText) {
        EXPECT_FALSE(plate->Host()->IsActive());
    }
}

TEST_F(Indicators, AnEnemyBehindAWallLosesItsIndicatorUntilItStepsIntoSight) {
    const Ref<PlayerIndicatorFollowing> indicator = IndicatorOf(players[1]);
    game.Step(0.1f);
    ASSERT_TRUE(indicator->IsIndicatorEnabled());
    const Vector3 eye = camera->GetTransform()->Position();
    const Vector3 target = players[1]->GetTransform()->Position() + Vector3(0, 1.5f, 0);
    const Ref<SceneObject> wall =
        game.Spawn(R"({"layer": "Environment", "components": {"BoxCollider": {"size": [2, 4, 0.3]}}})");
    wall->GetTransform()->SetPosition((eye + target) * 0.5f);
    game.Step(Time::FixedStep);
    EXPECT_FALSE(indicator->IsIndicatorEnabled());
    wall->GetTransform()->SetPosition(Vector3(0, 50, 0));
    game.Step(Time::FixedStep);
    EXPECT_TRUE(indicator->IsIndicatorEnabled());
}

// Nothing stands between them, but the camera does not show him: his mark would lie pinned to an edge, under the
// HUD's own buttons.
TEST_F(Indicators, AnEnemyOutsideThePictureShowsNoIndicatorUntilItIsInViewAgain) {
    const Ref<PlayerIndicatorFollowing> indicator = IndicatorOf(players[1]);
    const Ref<Transform> body = players[1]->GetTransform();
    const Vector3 home = body->Position();
    game.Step(0.1f);
    ASSERT_TRUE(indicator->IsIndicatorEnabled());
    for (const auto& [where, at] : {std::pair{"behind the camera", Vector3(3, 0, -20)},
                                    {"far to the left", Vector3(-60, 0, 0)},
                                    {"right under the camera", Vector3(3, 0, -9)}}) {
        body->SetPosition(at);
        game.Step(Time::FixedStep);
        EXPECT_FALSE(indicator->IsIndicatorEnabled()) << where;
        body->SetPosition(home);
        game.Step(Time::FixedStep);
        EXPECT_TRUE(indicator->IsIndicatorEnabled()) << where;
    }
}

// Two who stand one behind the other: the nearer one's name and health lie over the farther's, whichever came first.
TEST_F(Indicators, TheNearerPlayersMarkLiesOverTheFarthers) {
    const Ref<PlayerIndicatorFollowing> first = IndicatorOf(players[1]), second = IndicatorOf(players[2]);
    const auto onTop = [&] {
        return first->Host()->SiblingIndex() > second->Host()->SiblingIndex() ? players[1] : players[2];
    };
    for (const auto& [nearer, farther] : {std::pair{players[1], players[2]}, {players[2], players[1]}}) {
        nearer->GetTransform()->SetPosition(Vector3(3, 0, -1));
        farther->GetTransform()->SetPosition(Vector3(3.3f, 0, 4));
        game.Step(Time::FixedStep);
        EXPECT_EQ(onTop(), nearer) << nearer->nickName;
    }
}

TEST_F(Indicators, ADeadPlayersIndicatorStaysHiddenUntilItIsResurrected) {
    const Ref<PlayerIndicatorFollowing> indicator = IndicatorOf(players[2]);
    const Ref<Health> health = players[2]->health;
    health->Died(health, nullptr);
    game.Step(0.1f);
    EXPECT_FALSE(indicator->IsIndicatorEnabled());
    health->Resurrected(health, nullptr);
    game.Step(Time::FixedStep);
    EXPECT_TRUE(indicator->IsIndicatorEnabled());
}

TEST_F(Indicators, TheGoldPipShowsWhileTheTargetsUltimateIsCharged) {
    const Ref<PlayerIndicatorFollowing> indicator = IndicatorOf(players[1]);
    const Ref<Image> pip = indicator->ultimateIndicator->ultimateIndicator;
    const Ref<PlayerSpellController> spells = players[1]->GetActorComponent<PlayerSpellController>();
    ASSERT_TRUE(pip && spells);
    EXPECT_FALSE(pip->IsEnabled());
    spells->OnUltimateChargeFilled();
    EXPECT_TRUE(pip->IsEnabled());
    spells->OnUltimateChargeUsed();
    EXPECT_FALSE(pip->IsEnabled());
    // The other player's pip is its own.
    spells->OnUltimateChargeFilled();
    EXPECT_FALSE(IndicatorOf(players[2])->ultimateIndicator->ultimateIndicator->IsEnabled());
}

TEST_F(Indicators, AnIndicatorKeepsToTheScreensEdgesUnlessItIsToldNotTo) {
    const Ref<PlayerIndicatorFollowing> indicator = IndicatorOf(players[2]);
    players[2]->GetTransform()->SetPosition(Vector3(-60, 0, 0));
    game.Step(Time::FixedStep);
    EXPECT_FLOAT_EQ(indicator->NewPos().x, indicator->offsetFromBorders.x);
    players[2]->GetTransform()->SetPosition(Vector3(3, 40, 0));
    game.Step(Time::FixedStep);
    EXPECT_FLOAT_EQ(indicator->NewPos().y, float(Screen::Height()) - indicator->offsetFromBorders.y);
    // One behind the camera and to its right is shown at the bottom edge, on the right, not mirrored.
    players[2]->GetTransform()->SetPosition(Vector3(12, 0, -20));
    game.Step(Time::FixedStep);
    EXPECT_FLOAT_EQ(indicator->NewPos().y, indicator->offsetFromBorders.y);
    EXPECT_GT(indicator->NewPos().x, float(Screen::Width()) * 0.5f);
    players[2]->GetTransform()->SetPosition(Vector3(3, 40, 0));
    indicator->doNotGoBeyondTheScreen.value = false;
    game.Step(Time::FixedStep);
    EXPECT_GT(indicator->NewPos().y, float(Screen::Height()));
    // Its actor's end takes it away.
    players[2]->Actor()->Destroyed(players[2]->Actor());
    game.Step(Time::FixedStep);
    EXPECT_EQ(IndicatorOf(players[2]), nullptr);
}

// Mates behind the camera keep to the bottom edge side by side, their names clear of each other and whole on the
// screen.
TEST_F(Indicators, MatesBehindTheCameraStandSideBySideAtTheBottomEdge) {
    const Ref<SquadMemberIndicatorDrawing> drawing = hud->FindInChildren<SquadMemberIndicatorDrawing>();
    ASSERT_TRUE(drawing);
    for (const int i : {1, 2}) SquadMemberIndicator::MemberTracked(players[i]->squadMember, nullptr);
    ASSERT_EQ(drawing->Indicators().size(), 2u);
    players[1]->GetTransform()->SetPosition(Vector3(3, 0, -20));
    players[2]->GetTransform()->SetPosition(Vector3(3.3f, 0, -20));
    game.Step(0.1f);
    const Rect first = UiRect::Of(drawing->Indicators()[0]->Host())->ScreenRect(),
               second = UiRect::Of(drawing->Indicators()[1]->Host())->ScreenRect();
    EXPECT_FALSE(first.Overlaps(second)) << first.x << " and " << second.x;
    EXPECT_FLOAT_EQ(first.y, second.y);
    for (const Rect& mark : {first, second}) {
        EXPECT_GE(mark.x, 0);
        EXPECT_LE(mark.x + mark.width, float(Screen::Width()));
    }
    // At the right edge the row keeps inside the screen too.
    players[1]->GetTransform()->SetPosition(Vector3(30, 0, -20));
    players[2]->GetTransform()->SetPosition(Vector3(31, 0, -20));
    game.Step(0.1f);
    const Rect left = UiRect::Of(drawing->Indicators()[0]->Host())->ScreenRect(),
               right = UiRect::Of(drawing->Indicators()[1]->Host())->ScreenRect();
    EXPECT_FALSE(left.Overlaps(right));
    EXPECT_LE(std::max(left.x + left.width, right.x + right.width), float(Screen::Width()));
}

// A mate announced with a template of its own gets it from the generic drawing as well, in the mate's colour, and a
// release takes away that mate's first one only.
TEST_F(Indicators, AMateAnnouncedWithItsOwnTemplateGetsItInItsColourUntilReleased) {
    const Ref<IndicatorDrawing> drawing = hud->FindInChildren<IndicatorDrawing>();
    ASSERT_TRUE(drawing);
    const size_t before = drawing->CurrentIndicators().size();
    const Ref<IndicatorFollowing> mate = Load<IndicatorFollowing>("ui/hud/squads/mate_indicator");
    const Ref<SquadMember> member = players[1]->squadMember;
    for (int i = 0; i < 2; ++i) SquadMemberIndicator::MemberTracked(member, mate);
    ASSERT_EQ(drawing->CurrentIndicators().size(), before + 2);
    const Ref<SquadMemberIndicatorFollowing> made =
        drawing->CurrentIndicators().back().As<SquadMemberIndicatorFollowing>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->memberIcon->color, member->PlayerColor());
    EXPECT_EQ(made->Target()->NetId(), players[1]->NetId());
    SquadMemberIndicator::MembeReleased(member);
    game.Step(Time::FixedStep);
    ASSERT_EQ(drawing->CurrentIndicators().size(), before + 1);
    EXPECT_EQ(drawing->CurrentIndicators().back(), made);
    SquadMemberIndicator::MemberTracked(players[2]->squadMember, nullptr);
    EXPECT_EQ(drawing->CurrentIndicators().size(), before + 1) << "without a template there is nothing to draw";
}

} // namespace
} // namespace Torvane
