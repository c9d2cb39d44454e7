/*
 * Checks how a camera turns world points into screen points and what it puts into a picture. The
 * first test needs no graphics device. The others use the stage's world, camera and plates, change
 * one thing at a time and take a new picture, judging it by colours at chosen points or by the
 * number of triangles drawn. The last one runs in a process of its own, because it has to end it.
 */
#include "engine/render/components/Camera.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/materials/Shader.h"
#include "support/RenderStage.h"

namespace Torvane {

TEST(Camera, ConvertsPointsWithoutAWindow) {
    TestWorld world;
    const auto camera = world
                            .Spawn(R"({"position": [0, 2, 0], "rotation": [0, 90, 0],
        "components": {"Camera": {"fieldOfView": 90}}})")
                            ->FindComponent<Camera>();
    Screen::SetResolution(200, 100, false);

    // The camera stands at height 2 and looks along X, so the point lies 10 ahead, 5 up and 10 to
    // the right. At 90 degrees half the view at that depth is 10 high and 20 wide: x = 100 + 100 *
    // 10 / 20 = 150, y = 50 + 50 * 5 / 10 = 75.
    EXPECT_LT(Distance(camera->WorldToScreenPoint({10, 7, -10}), {150, 75, 10}), 1e-3f);
    EXPECT_LT(Distance(camera->ScreenToWorldPoint({150, 75, 10}), {10, 7, -10}), 1e-3f);
    // A point behind the camera keeps a negative depth, by which callers can tell it from one in
    // front.
    EXPECT_NEAR(camera->WorldToScreenPoint({-4, 2, 0}).z, -4, 1e-3f);
    // The camera's own position has depth 0, and the division by it must not give infinity.
    EXPECT_TRUE(IsFinite(camera->WorldToScreenPoint({0, 2, 0})));
    EXPECT_LT(Angle(camera->ScreenPointToRay({150, 75}).direction, {10, 5, -10}), 0.1f);
    EXPECT_FALSE(GraphicsDevice::Get().IsOpen());
}

using CameraPicture = RenderStage;

TEST_F(CameraPicture, LeavesOutMaskedDistantAndUnseenThings) {
    AddPlate({-4, 0, 0}, 2)->Host()->SetLayer(3);
    AddPlate({0, 0, 0}, 2)->Host()->SetLayer(4);
    AddPlate({4, 0, 0}, 2)->Host()->SetLayer(5);
    const auto outside = AddPlate({40, 0, 0}, 2, "unlit", R"("static": true)");
    camera->cullingMask = ~LayerMask::Of(3);
    // Indexed by layer: 9 for layer 4 and 11 for layer 5. The plates lie between the two
    // distances, so one vanishes and the other stays.
    camera->layerCullDistances = {0, 0, 0, 0, 9, 11};

    const Screenshot shot;
    EXPECT_THAT(shot.AtWorld({-4, 0, 0}), LooksLike(Colors::Black));
    EXPECT_THAT(shot.AtWorld({0, 0, 0}), LooksLike(Colors::Black));
    EXPECT_THAT(shot.AtWorld({4, 0, 0}), LooksLike(Colors::White));
    // One square is two triangles, so the hidden plates were not even sent to be drawn.
    EXPECT_EQ(GraphicsDevice::Get().Statistics().triangles, 2);

    // Although marked static, the plate must be found at its new place.
    outside->GetTransform()->SetPosition({0, 0, 5});
    EXPECT_THAT(Screenshot().AtWorld({0, 0, 5}), LooksLike(Colors::White));
}

TEST_F(CameraPicture, UsesCoarserMeshesWithDistance) {
    Mesh coarse = square;
    // Leaves one of the square's two triangles, so the count tells which mesh was drawn.
    coarse.indices.resize(3);
    coarse.submeshes.clear();
    coarse.Finish();
    const auto plate = AddPlate({}, 2);
    plate->SetMesh(&square, {{&coarse, 20}});
    camera->orthographic = false;
    // Keeps the far plane out of it: at 900 the plate is left out for its distance, not clipped.
    camera->farClip = 1000;
    for (const auto& [height, triangles] : {std::pair(19.f, 2), {21.f, 1}, {900.f, 0}}) {
        camera->GetTransform()->SetPosition({0, height, 0});
        GraphicsDevice::Get().DrawFrame();
        EXPECT_EQ(GraphicsDevice::Get().Statistics().triangles, triangles) << height;
    }
}

TEST_F(CameraPicture, SeesItsOwnSkyWhileTheOverrideIsEnabled) {
    world.Spawn(R"({"components": {"Atmosphere": {"sky": "@materials/sky"}}})");
    camera->GetTransform()->SetEulerAngles({-90, 0, 0});
    // A copy, so that the shared sky material keeps its brightness for the check after the
    // override is off.
    const auto night = Load<Material>("materials/sky")->Copy();
    night->SetFloat("_Brightness", 0);
    const auto own = camera->Host()->AddComponent<SkyOverride>([&](SkyOverride& sky) { sky.material = night.get(); });

    EXPECT_THAT(Screenshot().At({64, 64}), LooksLike(Colors::Black));
    own->SetEnabled(false);
    EXPECT_GT(Screenshot().At({64, 64}).b, 0.7f);
}

// Each frame starts black, under a camera that keeps what lies beneath as under none.
TEST_F(CameraPicture, AFrameStartsFromItsCamerasBackgroundOrFromBlack) {
    camera->background = CameraBackground::Color;
    camera->backgroundColor = Colors::Red;
    EXPECT_THAT(Screenshot().AtWorld({}), LooksLike(Colors::Red));
    camera->background = CameraBackground::Keep;
    // The red of the frame before must not show through.
    EXPECT_THAT(Screenshot().AtWorld({}), LooksLike(Colors::Black));
    camera->background = CameraBackground::Color;
    EXPECT_THAT(Screenshot().AtWorld({}), LooksLike(Colors::Red));
    camera->SetEnabled(false);
    EXPECT_THAT(Screenshot().At({64, 64}), LooksLike(Colors::Black));
}

TEST_F(CameraPicture, RunsItsImagePassesInTurnAndRendersAtItsTargetSize) {
    AddPlate({0, 0, 4}, 8);
    const auto dim = Load<Material>("materials/unlit")->Copy();
    dim->SetShader(Load<Shader>("shaders/grade"));
    dim->SetFloat("_Brightness", 0.5f);
    // Nothing but the brightness: no smoothing, saturation or vignette.
    dim->SetFloat("_Smoothing", 0);
    dim->SetFloat("_Saturation", 1);
    dim->SetFloat("_Vignette", 0);
    // The same pass twice halves white two times: 255 to 128 to 64.
    camera->imagePasses = {dim.get(), dim.get()};
    camera->targetSize = {32, 16};

    Picture picture;
    GraphicsDevice::Get().Capture(*camera, picture);
    ASSERT_EQ(Vector2Int(picture.width, picture.height), Vector2Int(32, 16));
    EXPECT_NEAR(picture.At(16, 4).r, 64, 2);
    // Row 12 lies beside the plate, so it stays black.
    EXPECT_EQ(picture.At(16, 12).r, 0);
    EXPECT_FALSE(Camera::Main());
}

TEST(GraphicsDevice, SaysWhyItCannotOpenWithoutOpenGl) {
    const auto open = [] {
        // This SDL driver offers no OpenGL, and it must be chosen before the device opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        TestWorld world;
        try {
            GraphicsDevice::Get().Open();
        } catch (const GraphicsError& failure) {
            // The death test matches its text against the error stream, so the reason has to be
            // printed there. Should opening succeed, the lambda returns and the test fails.
            std::fputs(failure.what(), stderr);
            std::_Exit(1);
        }
    };
    // Starts the test program afresh for the child, so it inherits no threads or graphics state
    // from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(open(), testing::ExitedWithCode(1), "needs OpenGL ES 3.0");
}

} // namespace Torvane
