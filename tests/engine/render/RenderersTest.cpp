/*
 * Draws skinned meshes, plates, decals, outlines, trails, terrain and overlays into a small
 * picture and checks them by the colour at chosen places. Each test builds its scene through the
 * shared stage, takes a screenshot, which draws the frame, and then reads pixels or the device's
 * statistics of that frame. Places that must stay unpainted are checked along with the painted
 * ones, so that something drawn too large or in the wrong place fails as well.
 */
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Overlays.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/render/components/OutlineEffect.h"
#include "engine/render/terrain/TerrainRenderer.h"
#include "support/RenderStage.h"

namespace Torvane {

using Renderers = RenderStage;

TEST_F(Renderers, ASkinFollowsAsManyBonesAsTheQualityAllows) {
    // Each of the four corners follows bone 0 by a quarter and bone 1 by three quarters. With the
    // bones at x 0 and 6 the square moves to 0.25 * 0 + 0.75 * 6 = 4.5, which covers x 4.
    square.skinWeights.assign(4, {{0, 1}, {0.25f, 0.75f, 0, 0}});
    square.bindPoses.resize(2);
    const auto figure = world.Spawn(R"({"components": {"SkinnedMeshRenderer": {"materials": ["@materials/unlit"],
        "bones": ["Still", "Moved"]}}, "children": {"Still": {}, "Moved": {"position": [6, 0, 0]}}})");
    figure->FindComponent<SkinnedMeshRenderer>()->SetMesh(&square);

    EXPECT_THAT(Screenshot().AtWorld({4, 0, 0}), LooksLike(Colors::White));
    // With one bone the heavier takes the whole weight and the square goes to 6. That bone stands
    // second in the list, so merely keeping the first would leave the square at 0.
    GraphicsQuality::Current().bonesPerVertex = BonesPerVertex::One;
    const Screenshot shot;
    EXPECT_THAT(shot.AtWorld({4, 0, 0}), LooksLike(Colors::Black));
    EXPECT_THAT(shot.AtWorld({6, 0, 0}), LooksLike(Colors::White));
}

// Things of one mesh and material share a draw, each in its own place and tint; one that is mirrored or whose
// properties differ is drawn apart.
TEST_F(Renderers, LikeThingsShareADrawAndKeepTheirPlacesAndTints) {
    AddPlate({-5, 0, 0}, 2)->tint = Colors::Red;
    // Taken only for the draw count of a picture with a single plate, which the later count is
    // measured against.
    Screenshot();
    const int alone = GraphicsDevice::Get().Statistics().drawCalls;
    AddPlate({0, 0, 0}, 2)->tint = Colors::Green;
    AddPlate({5, 0, 5}, 2, "unlit", R"("static": true)")->tint = Colors::Blue;
    const auto mirrored = AddPlate({-5, 0, 5}, 2);
    // A negative scale on one axis turns the winding of the triangles round, so this plate cannot
    // go with the others in one draw.
    mirrored->GetTransform()->SetLocalScale({-1, 1, 1});
    PropertyBlock yellow;
    yellow.SetColor(MainColorProperty, Colors::Yellow);
    AddPlate({5, 0, -5}, 2)->SetProperties(yellow);

    const Screenshot shot;
    // The red, green and static blue plates fit in the draw that was there already; the mirrored
    // plate and the one with its own block add one each. Five plates of two triangles make the 10
    // below.
    EXPECT_EQ(GraphicsDevice::Get().Statistics().drawCalls, alone + 2);
    EXPECT_EQ(GraphicsDevice::Get().Statistics().triangles, 10);
    // The mirrored plate was given no tint and stays white; the last place holds no plate and
    // shows that none has strayed.
    for (const auto& [place, color] : {std::pair(Vector3(-5, 0, 0), Colors::Red),
                                       {Vector3(0, 0, 0), Colors::Green},
                                       {Vector3(5, 0, 5), Colors::Blue},
                                       {Vector3(-5, 0, 5), Colors::White},
                                       {Vector3(5, 0, -5), Colors::Yellow},
                                       {Vector3(0, 0, 5), Colors::Black}})
        EXPECT_THAT(shot.AtWorld(place), LooksLike(color)) << ToString(place);
}

TEST_F(Renderers, ADecalPaintsOnlyReceiversInsideItsBox) {
    AddPlate({}, 16);
    // At height 1 this plate lies between the ground and the projector at height 2, so nothing but
    // its flag keeps it white.
    AddPlate({1.5f, 1, 0}, 1)->receiveDecals = false;
    // Three units above the projector, which looks down, this plate is behind it and outside the
    // box.
    AddPlate({-1.5f, 5, 0}, 1);
    world.Spawn(R"({"position": [0, 2, 0], "rotation": [90, 0, 0], "components": {"DecalProjector":
        {"orthographicSize": 2, "aspectRatio": 3, "materials": ["@materials/decal"], "tint": "#FF0000"}}})");
    // Depth runs evenly with distance under an orthographic camera but not under a perspective
    // one, so the same marks are checked under both.
    for (bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Screenshot shot;
        EXPECT_THAT(shot.AtWorld({}), LooksLike(Colors::Red));
        // The aspect ratio of 3 makes the box longer along x than along z: 3 units out, this place
        // is still tinted, while (0, 0, 3) below must stay white. It need only have lost some of
        // its green, not be pure red.
        EXPECT_LT(shot.AtWorld({3, 0, 0}).g, 0.6f);
        for (Vector3 clean : {Vector3(0, 0, 3), {1.5f, 1, 0}, {-1.5f, 5, 0}})
            EXPECT_THAT(shot.AtWorld(clean), LooksLike(Colors::White)) << ToString(clean);
    }
}

// Seen at a slant, as the battle camera sees the ground, a mark lies under its projector at any height of the
// projector.
TEST_F(Renderers, ADecalLandsUnderItsProjectorSeenAtASlant) {
    OpenGraphics({256, 144});
    AddPlate({}, 40);
    // The ground must lie between -1.5 and 8 along the projector's view. At height 0 its distance
    // is 0, which the negative near clip lets in, and at height 6 it is 6.
    const auto projector = world.Spawn(R"({"rotation": [90, 0, 0], "components": {"DecalProjector":
        {"orthographicSize": 0.5, "nearClip": -1.5, "farClip": 8, "materials": ["@materials/decal"], "tint": "#FF0000"}}})");
    // Looking down by 30 degrees from a height of 8, the camera meets the ground 8 / tan 30° =
    // 13.9 ahead, at about z -0.1, so the mark appears near the middle of the picture.
    camera->GetTransform()->SetPose({0, 8, -14}, Euler(30, 0, 0));
    camera->orthographic = false;
    camera->nearClip = 0.2f;
    camera->farClip = 1200;
    for (float height : {0.f, 1.f, 6.f}) {
        projector->GetTransform()->SetPosition({0, height, 0});
        const Screenshot shot;
        EXPECT_THAT(shot.AtWorld({}), LooksLike(Colors::Red)) << height;
        for (Vector3 clean : {Vector3(0, 0, -1), {0, 0, 1}, {1, 0, 0}})
            EXPECT_THAT(shot.AtWorld(clean), LooksLike(Colors::White)) << height << " " << ToString(clean);
    }
}

TEST_F(Renderers, OutlinesHaveThreeColoursAndCanBeErased) {
    const auto effect = camera->Host()->AddComponent<OutlineEffect>();
    effect->lineColors = {Colors::Red, Colors::Green, Colors::Blue};
    effect->thickness = 34; // half a metre here
    const auto first = AddPlate({-5, 0, 0}, 2), eraser = AddPlate({5, -1, 2}, 2);
    eraser->tint = Colors::Black;
    // The eraser covers z from 1 to 3 and so the line along the far edge of the plate at x 5. It
    // is added before that plate, so erasing must not hang on the order of adding.
    effect->Add({eraser, 0, true});
    effect->Add({first, 0});
    effect->Add({AddPlate({0, 0, 0}, 2), 1});
    // Only three colours exist; an index past them, such as 7, takes the last one, blue.
    effect->Add({AddPlate({5, 0, 0}, 2), 7});

    const Screenshot shot;
    // A plate of size 2 ends 1 from its centre, so 1.2 lies outside the plate but within the half
    // metre of line.
    EXPECT_THAT(shot.AtWorld({-5, 0, -1.2f}), LooksLike(Colors::Red));
    EXPECT_THAT(shot.AtWorld({0, 0, -1.2f}), LooksLike(Colors::Green));
    EXPECT_THAT(shot.AtWorld({5, 0, -1.2f}), LooksLike(Colors::Blue));
    EXPECT_THAT(shot.AtWorld({5, 0, 1.2f}), LooksLike(Colors::Black));
    EXPECT_THAT(shot.AtWorld({0, 0, 0}), LooksLike(Colors::White));
    effect->Remove(first);
    EXPECT_THAT(Screenshot().AtWorld({-5, 0, -1.2f}), LooksLike(Colors::Black));
}

TEST_F(Renderers, ATrailFollowsItsObjectAndDiesAway) {
    const auto comet = world.Spawn(R"({"components": {"TrailRenderer": {"width": 1, "lifetime": 1}}})");
    // One unit each 0.2 seconds is 5 units in the trail's lifetime of 1 second. With the object at
    // 6, the trail still lies at 4, passed 0.4 seconds ago, but has gone from -2, passed 1.6
    // seconds ago.
    for (float x = -6; x <= 6; ++x) {
        comet->GetTransform()->SetPosition({x, 0, 0});
        world.Frame(0.2f);
    }
    const Screenshot shot;
    // A width of 1 reaches 0.5 to each side, so 0.3 is on the trail and 0.7 beside it.
    EXPECT_THAT(shot.AtWorld({4, 0, 0.3f}), LooksLike(Colors::White));
    EXPECT_THAT(shot.AtWorld({4, 0, 0.7f}), LooksLike(Colors::Black));
    EXPECT_THAT(shot.AtWorld({-2, 0, 0}), LooksLike(Colors::Black));
}

TEST_F(Renderers, TerrainGetsCoarserWithTheAllowedErrorAndShowsNoGaps) {
    TerrainData hills;
    hills.size = {100, 10, 100};
    hills.resolution = 101;
    // The remainder is the column and the whole quotient the row; the product of sines keeps the
    // values between 1 and 3.
    for (int i = 0; i < 101 * 101; ++i)
        hills.heights.push_back(2 + std::sin(i % 101 * 0.7f) * std::sin(i / 101 * 0.5f));
    hills.colors.assign(hills.heights.size(), Colors::Green);
    const auto terrain = world.Spawn(R"({"position": [-50, -20, -50], "components": {"TerrainRenderer": {}}})")
                             ->FindComponent<TerrainRenderer>();
    terrain->SetData(&hills);
    camera->orthographic = false;
    camera->fieldOfView = 90;

    // Greater than any count to be expected, so the first round passes; after it each count is the
    // bound for the next, coarser one.
    int before = 1 << 30;
    for (float error : {1.f, 8.f, 100.f}) {
        terrain->detail.heightmapPixelError = error;
        const Screenshot shot;
        // A crack between pieces of terrain would let the dark background through and leave a
        // pixel with too little green.
        EXPECT_TRUE(std::ranges::all_of(shot.Pixels().pixels, [](Pixel pixel) { return pixel.g > 80; })) << error;
        EXPECT_LT(GraphicsDevice::Get().Statistics().triangles, before) << error;
        before = GraphicsDevice::Get().Statistics().triangles;
    }
}

TEST_F(Renderers, OverlaysKeepTheirOrderClipsAndMasks) {
    const Rect screen{0, 0, 128, 128}, window{0, 0, 64, 128};
    DrawList masked, clipped;
    // Raises the stencil in the left half from 0 to 1. Red then fills that half, where the level
    // equals 1, and the half transparent green fills the other.
    masked.AddRect({.stencil = StencilMode::Raise}, window, Colors::White);
    masked.AddRect({.stencil = StencilMode::Equal, .stencilReference = 1}, screen, Colors::Red);
    masked.AddRect({.stencil = StencilMode::NotEqual, .stencilReference = 1}, screen, Colors::Green.WithAlpha(0.5f));
    // Takes the left half back to 0. Without this the blue of the other list, which asks for the
    // default level, could not appear there.
    masked.AddRect({.stencil = StencilMode::Lower, .stencilReference = 1}, window, Colors::White);
    clipped.AddRect({.clip = Rect{0, 0, 128, 32}, .stencil = StencilMode::Equal}, screen, Colors::Blue);
    Overlays::Collecting().Add([&](Overlays& overlays) {
        // Added in the reverse of their order numbers: the blue strip, numbered 2, must still come
        // after the red and cover it at (30, 10). The lambda holds both lists by reference, so
        // they must outlive its calls.
        overlays.Add(clipped, 2);
        overlays.Add(masked, 1);
    });

    const Screenshot shot;
    EXPECT_THAT(shot.At({30, 100}), LooksLike(Colors::Red));
    EXPECT_THAT(shot.At({100, 100}), LooksLike({0, 0.5f, 0}));
    EXPECT_THAT(shot.At({30, 10}), LooksLike(Colors::Blue));
}

} // namespace Torvane
