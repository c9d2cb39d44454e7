/*
 * Tests the squad marks on the screen, the input that sets a mark and the icon over a downed mate.
 * The fixture sets up the battle camera, a local player with three others, the marks' controller
 * and an empty squad. Tests fill that squad themselves, since membership decides which marks and
 * icons appear. Changes in membership are checked at once, while distances and fades are read
 * after a step.
 */
#include "ui/hud/squads/SquadMarks.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchFixture.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "support/UiDriver.h"
#include "ui/hud/timers/MatchTimers.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// This peer's player and two squad mates, with the screen's squad marks, on the battle camera.
struct SquadMarks : MatchFixture, testing::Test {
    SquadMarks() {
        Instantiate(Load<SceneObject>("camera/battle_camera"), Vector3(0, 2, -10), Quaternion());
        local = AddLocalPlayer();
        // Together with the local player this makes four; the tests reach these three as
        // players[1] to players[3].
        for (int i = 0; i < 3; ++i) AddPlayer();
        marks = game.Spawn(R"({"components": {"UiRect": {}, "Canvas": {},
                                "SquadMarksUiController": {"markTemplate": "@ui/hud/maps/world_mark"}}})")
                    ->FindComponent<SquadMarksUiController>();
        squad = BattleManager::instance->squadManager->InternalCreateSquad(true);
    }

    Ref<PlayerController> local;
    Ref<SquadMarksUiController> marks;
    Ref<Squad> squad;
};

TEST_F(SquadMarks, EachMateHasAMarkThatShowsItsDistanceWhileSetAndGoesWithTheMate) {
    squad->AddMember(players[1]->squadMember);
    squad->AddMember(players[2]->squadMember);
    // The local player joins after two mates, so marks are needed for those already in the squad.
    // The mate added next covers the opposite order.
    squad->AddMember(local->squadMember);
    EXPECT_TRUE(marks->LocalMark());
    EXPECT_EQ(marks->RemoteMarks().size(), 2u);
    squad->AddMember(players[3]->squadMember);
    EXPECT_EQ(marks->RemoteMarks().size(), 3u);
    squad->RemoveMember(players[1]->squadMember);
    ASSERT_EQ(marks->RemoteMarks().size(), 2u);

    const Ref<SquadMemberMarkWorldUiController> mark = marks->RemoteMarks()[0].As<SquadMemberMarkWorldUiController>();
    ASSERT_TRUE(mark);
    // The mate is asked of the mark itself, so the test does not depend on the order in which the
    // remaining marks are listed.
    const Ref<SquadMember> mate = mark->GetSquadMember();
    local->GetTransform()->SetPosition({0, 0, 0});
    // The local player stands at the origin, so the mark is 12.7 away. The label reads "12 m"
    // because the fraction is cut off, not rounded.
    mate->SetMark(true, {12.7f, 0, 0});
    game.Step(0.1f);
    EXPECT_EQ(mark->targetText->Text(), "12 m");
    EXPECT_EQ(mark->targetGraphic->Fade().a, 1);
    mate->SetMark(false, {12.7f, 0, 0});
    game.Step(0.1f);
    EXPECT_EQ(mark->targetGraphic->Fade().a, 0) << "a mark switched off is transparent at once";

    // Two mates are still in the squad, yet their marks go too: without the local player in it,
    // the squad has nothing to show on this screen.
    squad->RemoveMember(local->squadMember);
    EXPECT_FALSE(marks->LocalMark());
    EXPECT_TRUE(marks->RemoteMarks().empty());
}

// The middle button marks where the player looks for his squad; the scroll's key beside it marks nothing.
TEST_F(SquadMarks, TheMiddleButtonSetsTheMarkWhereThePlayerLooksAndTheScrollsKeyDoesNot) {
    squad->AddMember(local->squadMember);
    // Ground, walls and a roof all round, so that the look meets something whichever way it goes.
    for (const auto& [at, size] : {std::pair{Vector3(0, -1, 0), Vector3(200, 2, 200)},
                                   {{0, 40, 0}, {200, 2, 200}},
                                   {{0, 0, 40}, {200, 200, 2}},
                                   {{0, 0, -40}, {200, 200, 2}},
                                   {{40, 0, 0}, {2, 200, 200}},
                                   {{-40, 0, 0}, {2, 200, 200}}})
        game.Spawn(fmt::format(R"({{"layer": "Terrain", "position": [{}, {}, {}],
            "components": {{"BoxCollider": {{"size": [{}, {}, {}]}}}}}})",
                               at.x, at.y, at.z, size.x, size.y, size.z));
    game.Step(0.1f);
    UiDriver keys;
    // The key that must do nothing comes first, while no mark is set. After the middle button,
    // IsMark would be true either way.
    keys.Press(KeyCode::G);
    EXPECT_FALSE(local->squadMember->IsMark);
    keys.Press(KeyCode::MouseMiddle);
    EXPECT_TRUE(local->squadMember->IsMark);
}

TEST_F(SquadMarks, TheDownedIconOfAMateStaysWhileHeIsDownAndNeverShowsForAFoe) {
    squad->AddMember(local->squadMember);
    squad->AddMember(players[1]->squadMember);
    game.Step(0.1f);
    const Ref<PreDeathIcon> mate = players[1]->FindComponent<PreDeathIcon>(),
                            foe = players[2]->FindComponent<PreDeathIcon>();
    ASSERT_TRUE(mate && foe);
    // Both icons are activated in the same way, so the difference below comes from the squad
    // alone.
    for (const Ref<PreDeathIcon>& icon : {mate, foe}) icon->Activate(nullptr, nullptr);
    game.Step(1);
    EXPECT_TRUE(mate->IsShown()) << "still down a second later";
    EXPECT_FALSE(foe->IsShown());
    mate->Deactivate();
    EXPECT_FALSE(mate->IsShown());
}

} // namespace
} // namespace Torvane
