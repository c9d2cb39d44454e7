/*
 * Drives an ObstacleDissolver through its states: Dissolve asks for the wall to go, and once the
 * asking stops a periodic check turns it back. The tests follow the state beside the instancer's
 * amount, where 0 is whole, and the renderer's material and enabled flag.
 */
#include "vfx/materials/ObstacleDissolver.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "support/TestGame.h"
#include "vfx/materials/Instancers.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A wall that fades in a second and checks every tenth of one.
struct Wall : testing::Test {
    Wall() {
        dissolver = game.Spawn(R"({"components": {"MeshRenderer": {"materials": ["@materials/lit"]},
            "GpuPropertyInstancer": {"propertyName": "_Dissolve", "renderers": ["."]},
            "ObstacleDissolver": {"propertyInstancer": ".", "geometryMaterial": "@materials/lit",
                "alphaTestMaterial": "@materials/dissolving", "updatePeriod": 0.1, "fadeDuration": 1,
                "renderers": ["."]}}})")
                        ->FindComponent<ObstacleDissolver>();
        renderer = dissolver->FindComponent<MeshRenderer>();
        amount = dissolver->FindComponent<GpuPropertyInstancer>();
        game.Step(0.01f);
    }

    // Asked every frame for that long.
    void AskFor(float seconds) {
        // Ten frames for 0.2 s; the small margin keeps rounding in the sum from adding an
        // eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) {
            dissolver->Dissolve();
            game.Step(0.02f);
        }
    }

    TestGame game;
    Ref<ObstacleDissolver> dissolver;
    Ref<MeshRenderer> renderer;
    Ref<GpuPropertyInstancer> amount;
};

TEST_F(Wall, StaysGoneWithItsRenderersOffWhileItIsAsked) {
    AskFor(0.2f);
    EXPECT_EQ(dissolver->State(), DissolveState::FadeOut);
    EXPECT_EQ(renderer->Materials().at(0)->Id(), "materials/dissolving");
    // With the 0.2 s before, 1.2 s of asking outlasts the one-second fade.
    AskFor(1);
    EXPECT_EQ(dissolver->State(), DissolveState::Invisible);
    EXPECT_FALSE(renderer->IsEnabled());
}

TEST_F(Wall, TurnsBackFromTheAmountItReachedAndEndsWholeWithItsOwnMaterial) {
    AskFor(0.3f);
    const float reached = amount->value;
    EXPECT_NEAR(reached, 0.3f, 0.05f);
    game.Step(0.02f);
    // Two check periods are enough for the dissolver to notice that the asking has stopped.
    EXPECT_TRUE(game.StepUntil([&] { return dissolver->State() == DissolveState::FadeIn; }, 0.2f));
    game.Step(0.02f);
    EXPECT_NEAR(amount->value, reached, 0.08f) << "no jump at the turn";
    // From about 0.3 the way back takes about 0.3 s; a fade that started again from 1 would miss
    // this limit.
    EXPECT_TRUE(game.StepUntil([&] { return dissolver->State() == DissolveState::Visible; }, 0.45f));
    EXPECT_TRUE(renderer->IsEnabled());
    EXPECT_EQ(renderer->Materials().at(0)->Id(), "materials/lit");
    EXPECT_EQ(amount->value, 0);
}

TEST_F(Wall, AskedOnceItStartsAndComesBackAtTheNextCheck) {
    dissolver->Dissolve();
    game.Step(0.25f);
    EXPECT_EQ(dissolver->State(), DissolveState::FadeIn);
    // No step follows, so the call itself has to reverse the fade.
    dissolver->Dissolve();
    EXPECT_EQ(dissolver->State(), DissolveState::FadeOut);
}

} // namespace
} // namespace Torvane
