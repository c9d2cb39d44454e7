/*
 * Checks the skin library and what a skin does once it is made: joining its snap points to an
 * actor's, dyeing its renderers, choosing a hat, silencing its animator view in the menu and
 * turning under a drag. For snap points the path is InstantiateSkin and then Init with the actor's
 * SnapController, after which points are found by type. Tests that need no points pass no parent
 * and skip Init. Colours are read after a short step, since dyes are applied in a frame.
 */
#include "visuals/skins/Skin.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Texture.h"
#include "net/replication/sync/AnimatorView.h"
#include "shell/data/GameData.h"
#include "shell/scenes/LoadingManager.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "visuals/skins/SkinCosmetics.h"
#include "visuals/skins/SnapPoint.h"

#include <gmock/gmock.h>
#include <set>

namespace Torvane {
namespace {

class Skins : public testing::Test {
protected:
    // The children are given as JSON, so a test can hand the actor snap points of its own before a
    // skin brings more; by default there are none.
    Ref<SnapController> Actor(const std::string& ownPoints = "{}") {
        return game.Spawn(R"({"components": {"SnapController": {}}, "children": )" + ownPoints + "}")
            ->FindComponent<SnapController>();
    }

    TestGame game;
    Ref<SkinLibrary> library = game.Hub().gameData->skinLibrary;
};

TEST_F(Skins, EveryTypeHasASkinWithItsPortraitLobbyModelAndPoints) {
    std::set<std::string> models;
    // Covers types 0 to 18; a type added beyond that is not checked until the bound goes up.
    for (int type = 0; type < 19; ++type) {
        const Ref<Skin> skin = library->FindSkin(SkinType(type));
        ASSERT_TRUE(skin) << type;
        EXPECT_EQ(skin->type, SkinType(type));
        EXPECT_TRUE(skin->displayImage && skin->skinLobbyObject && skin->animator && skin->animatorView);
        std::set<SnapPointType> points;
        for (const Ref<SnapPoint>& point : skin->SnapPoints()) points.insert(point->type);
        for (SnapPointType mandatory : SkinLibrary::mandatorySnapPoints) EXPECT_TRUE(points.contains(mandatory));
    }
}

TEST_F(Skins, ASkinGivesItsPointsToTheActorAndTellsWhenItIsReady) {
    const Ref<SnapController> actor = Actor();
    game.Step(0.02f);
    const Ref<Skin> skin = library->InstantiateSkin(actor->Host(), SkinType::FireMage);
    EXPECT_EQ(skin->GetTransform()->LocalPosition(), Vector3());
    int told = 0;
    // The listener has to be in place before Init, which raises the event. The count of 1 also
    // shows that it is raised once, not once for each point.
    actor->OnSnapPointsInited.Add(actor, [&] { ++told; });
    EXPECT_FALSE(skin->IsInitialised());
    skin->Init(actor, nullptr);
    EXPECT_TRUE(skin->IsInitialised());
    EXPECT_EQ(told, 1);
    const Ref<Transform> head = actor->GetSpanPointTransform(SnapPointType::Head);
    EXPECT_EQ(head->Host()->Name(), "HeadPoint");
    EXPECT_GT(head->Position().y, 1.5f);
    // Type None is answered with the actor's own transform, not with null.
    EXPECT_EQ(actor->GetSpanPointTransform(SnapPointType::None), actor->GetTransform());
}

TEST_F(Skins, TheActorsOwnPointWinsAndASecondInitRepeatsTheComplaint) {
    // This point is named Top but typed Head, so the name tells it apart from the skin's HeadPoint
    // when both claim the type.
    const Ref<SnapController> actor =
        Actor(R"({"Top": {"position": [0, 3, 0], "components": {"SnapPoint": {"type": "Head"}}}})");
    game.Step(0.02f);
    const Ref<Skin> skin = library->InstantiateSkin(actor->Host(), SkinType::FrostMage);
    // The error is announced ahead of the call that logs it, and the text has to keep the spelling
    // of the logged message.
    ExpectError("Find dublicate of Head snap point!");
    skin->Init(actor, nullptr);
    EXPECT_EQ(actor->GetSpanPointTransform(SnapPointType::Head)->Host()->Name(), "Top");
    // The shorter text leaves out the point's type, so duplicates of other types count too. The
    // check is that a second Init doubles the number, whatever it was.
    const int once = CountLogged("Find dublicate of");
    actor->Init({});
    EXPECT_EQ(CountLogged("Find dublicate of"), 2 * once);
    EXPECT_EQ(actor->GetSpanPointTransform(SnapPointType::Head)->Host()->Name(), "Top");
}

TEST_F(Skins, AMissingTypeIsNamedAndTheFirstOfTwoWins) {
    // A number with no skin behind it gives an error and a null result, not a substitute skin.
    ExpectError("Skin with type 40 not found!");
    EXPECT_FALSE(library->InstantiateSkin(nullptr, SkinType(40)));

    SkinLibrary twice;
    twice.skins = {library->FindSkin(SkinType::ModularDude0), library->FindSkin(SkinType::ModularDude1)};
    // Both slots now hold the same skin, so its type turns up twice when Init goes through the
    // list.
    twice.skins[1] = twice.skins[0];
    ExpectError("Find dublicate of ModularDude0 skin type!");
    twice.Init();
    EXPECT_EQ(twice.FindSkin(SkinType::ModularDude0), twice.skins[0]);
}

TEST_F(Skins, VariantsOfOneModelShareItsMaterialAndAreDyedApart) {
    const Ref<Skin> violet = library->InstantiateSkin(nullptr, SkinType::WizardAltColor0);
    const Ref<Skin> teal = library->InstantiateSkin(nullptr, SkinType::WizardAltColor1);
    game.Step(0.02f);
    const Ref<SkinnedMeshRenderer> a = violet->meshSkinContainer->SkinMeshRenderers().at(0);
    const Ref<SkinnedMeshRenderer> b = teal->meshSkinContainer->SkinMeshRenderers().at(0);
    // One shared material can show different colours because the dye sits in each renderer's own
    // properties, not in the material.
    EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
    EXPECT_NE(a->Properties().GetColor("_ColorR"), b->Properties().GetColor("_ColorR"));
    EXPECT_EQ(a->Properties().GetColor("_ColorR"), violet->FindComponent<SkinColorCustomizator>()->colorR);
    // The teal one takes its dye as hue, saturation and value, and its gems glow past white.
    EXPECT_GT(b->Properties().GetColor("_ColorB").g, 1);
    EXPECT_NEAR(b->Properties().GetColor("_ColorR").g, 0.549f, 0.01f);

    violet->FindComponent<SkinColorCustomizator>()->colorR = Colors::Red;
    game.Step(0.02f);
    EXPECT_EQ(a->Properties().GetColor("_ColorR"), Colors::Red) << "a change shows in the next frame";
}

TEST_F(Skins, AnElderShowsOneOfItsHats) {
    const Ref<Skin> straw = library->InstantiateSkin(nullptr, SkinType::ModularOld1);
    EXPECT_FALSE(straw->Host()->Child("Hood")->IsActiveSelf());
    EXPECT_TRUE(straw->Host()->Child("StrawHat")->IsActiveSelf());
    EXPECT_FALSE(straw->Host()->Child("Turban")->IsActiveSelf());
}

// The menus show skins that play no part in a match: there a skin's animator says nothing to the other peers.
TEST_F(Skins, ASkinMadeInTheMenusHasItsAnimatorViewOff) {
    const Ref<LoadingManager> loading = game.Hub().loadingManager;
    for (const auto& [scene, viewed] : {std::pair(Scenes::AutoTestMap, true), std::pair(Scenes::MainMenu, false)}) {
        loading->LoadScene(scene);
        ASSERT_TRUE(game.StepUntil([&] { return !loading->IsSceneLoading() && loading->CurrentScene() == scene; }));
        const Ref<Skin> skin = game.Hub().gameData->skinLibrary->InstantiateSkin(nullptr, SkinType::DefaultMan);
        EXPECT_EQ(skin->animatorView->IsEnabled(), viewed) << EnumName(scene);
    }
}

// A previewed skin turns while a press that began on it drags sideways, and faces as it did once it is hidden.
TEST_F(Skins, APreviewTurnsOnlyUnderADragThatBeganOnIt) {
    game.Spawn(R"({"position": [0, 0, -6], "components": {"Camera": {}}})");
    // The collider sits on the child while SkinDrag sits on the root, so the turn is read from the
    // root's transform.
    const Ref<SceneObject> preview = game.Spawn(R"({"children": {"Body": {"components": {"BoxCollider": {}}}},
        "components": {"SkinDrag": {"angleX": 10}}})");
    const Ref<Transform> own = preview->GetTransform();
    const Vector3 on = Camera::Main()->WorldToScreenPoint(Vector3());
    const Vector2 onSkin(on.x, on.y), beside = onSkin + Vector2(300, 0);
    // Presses at the given place, then sends five moves of 40 sideways while the reported position
    // stays put, so the two calls differ only in where the press began. The cursor is locked
    // during a drag that began on the skin, and free after the release.
    const auto drag = [&](Vector2 from) {
        Input::Inject(MouseMoveEvent{from, {}});
        Input::Inject(KeyEvent{KeyCode::MouseLeft, true});
        game.Step(0.02f);
        for (int frame = 0; frame < 5; ++frame) {
            Input::Inject(MouseMoveEvent{from, {40, 0}});
            game.Step(0.02f);
        }
        EXPECT_EQ(Input::IsCursorLocked(), from == onSkin);
        Input::Inject(KeyEvent{KeyCode::MouseLeft, false});
        game.Step(0.02f);
        EXPECT_FALSE(Input::IsCursorLocked());
    };
    drag(beside);
    EXPECT_LT(Angle(own->Rotation(), Quaternion()), 1e-3f) << "a drag beside the skin is not its own";
    drag(onSkin);
    EXPECT_GT(Angle(own->Rotation(), Quaternion()), 1);
    EXPECT_LT(Angle(own->Up(), Directions::Up), 1e-3f) << "about its own up only";
    // Switching the component off puts the rotation back at once, with no step in between.
    preview->FindComponent<SkinDrag>()->SetEnabled(false);
    EXPECT_LT(Angle(own->Rotation(), Quaternion()), 1e-3f);
}

TEST(FaceColours, TurnFromHueSaturationAndValueIntoRgb) {
    EXPECT_EQ(HsvToColor(0, 1, 1, false), Colors::Red);
    const Color green = HsvToColor(1.f / 3, 1, 1, false);
    EXPECT_NEAR(green.r, 0, 1e-5);
    EXPECT_NEAR(green.g, 1, 1e-5);
    EXPECT_NEAR(green.b, 0, 1e-5);
    // With no saturation the hue drops out: value 0.5 gives an even grey.
    EXPECT_EQ(HsvToColor(0.5f, 0, 0.5f, false), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(HsvToColor(0, 0, 2, true), Color(2, 2, 2)) << "bright beyond white when HDR";
}

} // namespace
} // namespace Torvane
