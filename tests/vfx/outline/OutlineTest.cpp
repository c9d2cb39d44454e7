/*
 * Covers the two ways of showing an outline. An OutlineController switches an Outline among its
 * children, which is then entered in the camera's OutlineEffect, and the material kinds write to
 * the renderer's property block when SetOutline is called. The chest's emission fade, which runs
 * over time, is checked through the same block.
 */
#include "vfx/outline/Outline.h"

#include "engine/render/components/OutlineEffect.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"
#include "vfx/outline/MaterialOutlines.h"
#include "vfx/outline/OutlineController.h"

#include <gtest/gtest.h>

namespace Torvane {

TEST(Outline, RegistersOnceWhileItsControllerHasItOn) {
    TestWorld world;
    const auto effect =
        world.Spawn(R"({"components": {"Camera": {}, "OutlineEffect": {}}})")->FindComponent<OutlineEffect>();
    const auto chest = world
                           .Spawn(R"({"components": {"OutlineController": {}},
        "children": {"Model": {"components": {"MeshRenderer": {}, "Outline": {"color": 1}}}}})")
                           ->FindComponent<OutlineController>();
    world.Step(0.1f);
    EXPECT_TRUE(effect->Entries().empty());

    // Called twice on purpose: the second call must not add another entry.
    chest->EnableOutline();
    chest->EnableOutline();
    ASSERT_EQ(effect->Entries().size(), 1u);
    EXPECT_EQ(effect->Entries()[0].color, 1);
    chest->DisableOutline();
    EXPECT_TRUE(effect->Entries().empty());

    chest->EnableOutline();
    // Destroyed while still on, the outline has to leave the effect by itself, or the effect would
    // keep an entry for an object that is gone.
    chest->Host()->DestroyNow();
    EXPECT_TRUE(effect->Entries().empty());
}

TEST(Outline, AControllerWithoutOneOnlyWarns) {
    TestWorld world;
    const auto bare = world.Spawn(R"({"components": {"OutlineController": {}}})")->FindComponent<OutlineController>();
    world.Step(0.1f);
    bare->EnableOutline();
    EXPECT_EQ(CountLogged("Can't find outline object"), 1);
}

TEST(Outline, MaterialKindsSwitchAPropertyAndKeepTheRest) {
    const std::string rim = R"("rimOnColor": [1, 0, 0], "rimOffColor": [0.25, 0, 0])";
    // Each component string is left open at its end, so that the loop can add the renderers and
    // close it. Where off and on are equal, the switch must leave the property alone.
    const struct {
        std::string component, property;
        float off, on;
    } cases[] = {
        {R"("BottleMaterialOutline": {)" + rim, "_RimColor", 0.25f, 1},
        {R"("BottleMaterialOutline": {"rimOnPower": 3, "rimOffPower": 2)", "_RimPower", 2, 3},
        {R"("RuneMaterialOutline": {)" + rim, "_RimColor", 0.25f, 1},
        {R"("RuneMaterialOutline": {"emissionPower": 4)", "_EmissionPower", 4, 4},
        {R"("ChestMaterialFadeOut": {"rimPowerName": "_Other", "rimPower": 5)", "_Other", 5, 5},
        {R"("ColorOutlineInstancer": {"regularColor": [0.5, 0, 0], "outlineColor": [1, 0, 0])", "_Color", 0.5f, 1}};
    TestWorld world;
    for (const auto& [component, property, off, on] : cases) {
        const auto object =
            world.Spawn(R"({"components": {"MeshRenderer": {}, )" + component + R"(, "renderers": ["."]}}})");
        const PropertyBlock& shown = object->FindComponent<Renderer>()->Properties();
        // GetFloat on a colour gives its red part here, which is why the table varies red and
        // leaves the other parts 0.
        EXPECT_EQ(shown.GetFloat(property), off) << component;
        object->FindComponent<OutlineBase>()->SetOutline(true);
        EXPECT_EQ(shown.GetFloat(property), on) << component;
    }
}

TEST(Outline, AChestsGlowFadesAndASecondFadeReplacesTheFirst) {
    TestWorld world;
    const auto chest = world.Spawn(R"({"components": {"MeshRenderer": {},
        "ChestMaterialFadeOut": {"renderers": ["."], "emissionFadeOutCurve": [[0, 2], [1, 0]]}}})");
    const auto glow = [&] { return chest->FindComponent<Renderer>()->Properties().GetFloat("_EmissionPower"); };
    EXPECT_EQ(glow(), 2);
    chest->FindComponent<ChestMaterialFadeOut>()->FadeOutEmission(10);
    chest->FindComponent<ChestMaterialFadeOut>()->FadeOutEmission(1);
    // Halfway through the second fade the curve gives 1; the first, of ten seconds, would still be
    // at 1.9.
    world.Step(0.5f);
    EXPECT_NEAR(glow(), 1, 0.1f);
    world.Step(1);
    EXPECT_NEAR(glow(), 0, 0.1f);
}

} // namespace Torvane
