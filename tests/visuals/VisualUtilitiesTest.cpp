#include "visuals/VisualUtilities.h"
#include "engine/physics/colliders/ConvexColliders.h"
#include "foundation/ids/Layer.h"
#include "support/PhysicsRig.h"
#include "support/RenderStage.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

using GradedPicture = RenderStage;

// A white field over the whole picture, seen through the daylight of the maps.
TEST_F(GradedPicture, TheDaylightKeepsTheMiddleAndDarkensTheCornersUntilItsPassIsSwitchedOff) {
    AddPlate({0, 0, 0}, 40);
    const Ref<SceneObject> daylight = Instantiate(Load<SceneObject>("environment/daylight"));
    const Ref<PostEffect> grade = daylight->Child("PostProcessing")->FindComponent<PostEffect>();
    ASSERT_TRUE(grade);
    world.Step(Time::FixedStep);
    const Screenshot graded;
    EXPECT_GT(graded.At({64, 64}).r, 0.97f);
    EXPECT_LT(graded.At({2, 2}).r, 0.9f) << "the vignette of the shader's own grade";
    grade->SetEnabled(false);
    world.Step(Time::FixedStep);
    EXPECT_GT(Screenshot().At({2, 2}).r, 0.97f);
}

TEST_F(GradedPicture, ContrastAndBrightnessReachEveryPixel) {
    AddPlate({0, 0, 0}, 40);
    const Ref<PostEffect> pass = world
                                     .Spawn(R"({"components": {"PostEffect": {"shader": "@shaders/grade",
        "contrast": 2, "brightness": 0.7}}})")
                                     ->FindComponent<PostEffect>();
    world.Step(Time::FixedStep);
    // White at 0.7, then twice as far from the middle grey: 0.9.
    EXPECT_NEAR(Screenshot().At({64, 64}).r, 0.9f, 0.02f);
    pass->contrast = 0.5f;
    world.Step(Time::FixedStep);
    EXPECT_NEAR(Screenshot().At({64, 64}).r, 0.6f, 0.02f);
}

// A slope of twenty degrees, a wall, and nothing at all: each turns its object, or leaves it as it was.
TEST(AutoRotation, FacesAlongTheGroundBelowOrTheWallAheadAndKeepsItsTurnOverNothing) {
    TestGame game;
    const Ref<BoxCollider> slope = PlaceNew<BoxCollider>("Slope", {0, -1, 0}, {40, 2, 40}, {20, 0, 0});
    slope->Host()->SetLayer(int(Layer::Terrain));
    const Ref<BoxCollider> wall = PlaceNew<BoxCollider>("Wall", {100, 5, 10}, {20, 10, 2}, {0, 30, 0});
    wall->Host()->SetLayer(int(Layer::Environment));
    const Vector3 slopeUp = slope->GetTransform()->Up(), wallFront = -wall->GetTransform()->Forward();
    const struct {
        const char* direction;
        Vector3 at;
        Vector3 facing;
    } cases[] = {
        {"Down", {0, 3, 0}, slopeUp}, {"Forward", {100, 5, -10}, wallFront}, {"Down", {-300, 3, 0}, {0, 0, 1}}};
    for (const auto& c : cases) {
        const Ref<SceneObject> object =
            game.Spawn(std::string(R"({"components": {"AutoRotation": {"rayDirection": ")") + c.direction + "\"}}}");
        object->GetTransform()->SetPosition(c.at);
        game.Step(Time::FixedStep);
        EXPECT_LT(Angle(object->GetTransform()->Forward(), c.facing), 0.5f) << c.direction << " at " << ToString(c.at);
    }
}

// What a spell leaves on a hillside lies along it, though the spell turned it as the caster's hand was turned: the
// springy pad neither floats nor sinks, and the storm's shadow and the venom bog are painted round, not smeared.
TEST(AutoRotation, TheSpellsGroundObjectsLieAlongTheHillsideHoweverTheyWereTurned) {
    TestGame game;
    const Ref<BoxCollider> slope = PlaceNew<BoxCollider>("Slope", {0, -1, 0}, {40, 2, 40}, {20, 0, 0});
    slope->Host()->SetLayer(int(Layer::Terrain));
    const Vector3 up = slope->GetTransform()->Up(), surface = slope->GetTransform()->Position() + up;
    const struct {
        const char* object;
        const char* part;
        Vector3 (Transform::*facing)() const;
    } cases[] = {{"spawnables/trampoline", "Pad/Model", &Transform::Up},
                 {"spawnables/lightning_rain", "Void", &Transform::Forward},
                 {"spawnables/blight_mire", "Pool", &Transform::Forward}};
    for (const auto& c : cases) {
        const Ref<SceneObject> left = Instantiate(Load<SceneObject>(c.object), surface, Euler(35, 60, -25));
        game.Step(Time::FixedStep);
        const Ref<Transform> part = left->Child(c.part)->GetTransform();
        EXPECT_LT(Angle((*part.Get().*c.facing)(), up), 0.5f) << c.object;
        EXPECT_LT(std::abs(Dot(part->Position() - surface, up)), 0.05f) << c.object << ": on the ground";
        left->Destroy();
    }
}

} // namespace
} // namespace Torvane
