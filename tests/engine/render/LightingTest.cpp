/*
 * Checks sun, lamps, shadows and fog on lit plates by the colour at chosen points of the ground.
 * Most scenes compare a point that the light should change with one that it should leave alone.
 * The lamp tests turn the ambient light black, so that whatever is seen there comes from a lamp.
 */
#include "engine/render/GraphicsDevice.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/components/Light.h"
#include "support/RenderStage.h"

namespace Torvane {

using Lighting = RenderStage;

TEST_F(Lighting, TheSunsShadowFallsWhereItShouldAtEveryQuality) {
    // Tilted down by 45 degrees and turned towards X, the sun shifts a shadow along X by as much
    // as its caster is high. The roof at X -4 and height 4 therefore darkens the origin.
    world.Spawn(R"({"rotation": [45, 90, 0], "components": {"Light": {"type": "Sun"}}})");
    AddPlate({}, 16, "lit");
    const auto roof = AddPlate({-4, 4, 0}, 2, "lit");
    const auto darkening = [] {
        const Screenshot shot;
        // The roof is 2 wide, so its shadow ends well before Z 4, and that point serves as the lit
        // one.
        return Brightness(shot.AtWorld({0, 0, 4})) - Brightness(shot.AtWorld({0, 0, 0}));
    };
    for (ShadowQuality shadows : EnumValues<ShadowQuality>()) {
        GraphicsQuality::Current().shadows = shadows;
        EXPECT_EQ(darkening() > 0.15f, shadows != ShadowQuality::Off) << EnumName(shadows);
    }
    // The roof is still there but casts nothing, so the darkening must have been its shadow.
    roof->castShadows = ShadowCasting::Off;
    EXPECT_NEAR(darkening(), 0, 0.01f);
}

TEST_F(Lighting, OnlySceneryCastsBeyondTheShadowDistance) {
    world.Spawn(R"({"rotation": [45, 90, 0], "components": {"Light": {"type": "Sun"}}})");
    GraphicsQuality::Current().shadowDistance = 5;
    AddPlate({}, 16, "lit");
    // Two equal roofs, one static and one not, each with its shadow at X 0. Only the static one
    // may darken the ground past the shadow distance.
    const auto scenery = AddPlate({-4, 4, 5}, 2, "lit", R"("static": true)");
    AddPlate({-4, 4, -5}, 2, "lit");

    const Screenshot shot;
    const Color sunlit = shot.AtWorld({4, 0, 5});
    EXPECT_LT(Brightness(shot.AtWorld({0, 0, 5})), Brightness(sunlit) - 0.15f);
    EXPECT_THAT(shot.AtWorld({0, 0, -5}), LooksLike(sunlit));
    // With the scenery gone its spot is sunlit, so nothing else had darkened it.
    scenery->SetEnabled(false);
    EXPECT_THAT(Screenshot().AtWorld({0, 0, 5}), LooksLike(sunlit));
}

TEST_F(Lighting, ALampReachesAsFarAsItsRange) {
    world.Spawn(R"({"position": [0, 1, 0], "components": {"Light": {"color": "#FF0000", "range": 4},
        "Atmosphere": {"ambientSource": "Color", "ambientColor": "#000000"}}})");
    AddPlate({}, 16, "lit");
    const Screenshot shot;
    EXPECT_THAT(shot.AtWorld({}), LooksLike({0.85f, 0, 0}, 0.1f));
    // From height 1 to a point 5 away is about 5.1, beyond the range of 4.
    EXPECT_THAT(shot.AtWorld({5, 0, 0}), LooksLike(Colors::Black));
}

// Two plates that could share a draw but not a lamp.
TEST_F(Lighting, ALampLightsOnlyTheThingsThatItReaches) {
    // The lamp reaches 3 and hangs over the first plate; the second begins 7 further along X.
    world.Spawn(R"({"position": [-4, 1, 0], "components": {"Light": {"color": "#FF0000", "range": 3},
        "Atmosphere": {"ambientSource": "Color", "ambientColor": "#000000"}}})");
    AddPlate({-4, 0, 0}, 2, "lit");
    AddPlate({4, 0, 0}, 2, "lit");
    const Screenshot shot;
    EXPECT_GT(shot.AtWorld({-4, 0, 0}).r, 0.5f);
    EXPECT_THAT(shot.AtWorld({4, 0, 0}), LooksLike(Colors::Black));
}

TEST_F(Lighting, EveryLampThatReachesAThingAddsItsLight) {
    world.Spawn(R"({"components": {"Atmosphere": {"ambientSource": "Color", "ambientColor": "#000000"}}})");
    for (const char* lamp : {R"({"position": [-1, 1, 0], "components": {"Light": {"color": "#FF0000", "range": 4}}})",
                             R"({"position": [1, 1, 0], "components": {"Light": {"color": "#0000FF", "range": 4}}})"})
        world.Spawn(lamp);
    AddPlate({}, 4, "lit");
    // Both lamps are about 1.4 from the origin. Red and blue must both arrive, which fails if a
    // thing takes light from one lamp only.
    const Color both = Screenshot().AtWorld({});
    EXPECT_GT(both.r, 0.5f);
    EXPECT_GT(both.b, 0.5f);
}

TEST_F(Lighting, FogIsLinear) {
    world.Spawn(R"({"components": {"Atmosphere": {"fog": true, "fogColor": "#FF0000", "fogStart": 5, "fogEnd": 25}}})");
    camera->orthographic = false;
    AddPlate({}, 1);
    // White with a quarter of red fog keeps red at 1 and lowers green and blue to 0.75. A quarter
    // of the way from 5 to 25 is a distance of 10.
    EXPECT_THAT(Screenshot().AtWorld({}), LooksLike({1, 0.75f, 0.75f}));
}

} // namespace Torvane
