/*
 * Puts plates before a camera, changes their materials, textures or property blocks, and reads
 * pixels back to see which value won. A colour can come from the shared asset, from a plate's own
 * copy of it or from an override in the plate's description. A screenshot shows the world as it
 * stands when taken, so changes have to come first. The last test needs no picture and checks a
 * refusal at loading.
 */
#include "engine/render/materials/Material.h"

#include "engine/content/ContentError.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/materials/Texture.h"
#include "support/LogGuard.h"
#include "support/RenderStage.h"
#include "support/TestFolder.h"

namespace Torvane {

using MaterialPicture = RenderStage;

TEST_F(MaterialPicture, HasASharedAnOwnAndAnOverriddenLevel) {
    AddPlate({-4, 0, 0}, 2);
    const auto own = AddPlate({0, 0, 0}, 2);
    AddPlate({4, 0, 0}, 2, "unlit", R"("properties": {"_Color": "#0000FF"})");
    own->OwnMaterial()->SetMainColor(Colors::Green);
    // The shared asset turns red last, when the second plate has its own copy and the third its
    // override, so only the first may follow it.
    Load<Material>("materials/unlit")->SetMainColor(Colors::Red);

    const Screenshot shot;
    EXPECT_THAT(shot.AtWorld({-4, 0, 0}), LooksLike(Colors::Red));
    EXPECT_THAT(shot.AtWorld({0, 0, 0}), LooksLike(Colors::Green));
    EXPECT_THAT(shot.AtWorld({4, 0, 0}), LooksLike(Colors::Blue));
    EXPECT_EQ(own->GetMaterial(), own->OwnMaterial());
    EXPECT_EQ(own->GetMaterial()->Name(), "unlit");
}

TEST_F(MaterialPicture, ExtraMaterialsAreExtraPasses) {
    const auto plate = AddPlate({}, 4);
    // Both materials draw the one plate, the second adding to the first: red (1, 0, 0) plus blue
    // (0, 0, 1) gives magenta.
    plate->SetMaterials({Load<Material>("materials/unlit"), Load<Material>("materials/additive")});
    plate->OwnMaterials()[0]->SetMainColor(Colors::Red);
    plate->OwnMaterials()[1]->SetMainColor(Colors::Blue);
    plate->OwnMaterials()[1]->SetFloat("_Softness", 0);
    EXPECT_THAT(Screenshot().AtWorld({}), LooksLike(Colors::Magenta));
}

TEST_F(MaterialPicture, PropertiesTakeASurfaceAwayOrLightItUp) {
    const struct {
        const char* property;
        float value, least, most;
    } cases[] = {{"_Cutoff", 1.1f, 0, 0},     {"_Cutoff", 0.9f, 0.45f, 0.55f},
                 {"_Dissolve", 1, 0, 0},      {"_Dissolve", 0.5f, 0.1f, 0.45f},
                 {"_Fade", 0.5f, 0.2f, 0.3f}, {"_EmissionPower", 0.3f, 0.75f, 0.85f}};
    const auto plate = AddPlate({}, 16);
    plate->OwnMaterial()->SetMainColor(Colors::Grey);
    for (const auto& [property, value, least, most] : cases) {
        // Made anew for each case so that it holds one property; a block kept through the loop
        // would still carry _Dissolve 0.5 into the _Fade case.
        PropertyBlock block;
        block.SetFloat(property, value);
        plate->SetProperties(block);
        const Screenshot shot;
        float mean = 0;
        // The division makes the sum a mean from 0 to 1, but only for a picture of 128 by 128
        // pixels.
        for (Pixel pixel : shot.Pixels().pixels) mean += pixel.r / 255.f / (128 * 128);
        EXPECT_THAT(mean, testing::AllOf(testing::Ge(least), testing::Le(most))) << property << " " << value;
    }
}

TEST_F(MaterialPicture, ATextureStandsUprightAndFollowsItsChanges) {
    Texture texture;
    texture.Create(8, 8, {0, 0, 255, 255});
    AddPlate({}, 16)->OwnMaterial()->SetTexture(MainTextureProperty, &texture);
    EXPECT_THAT(Screenshot().AtWorld({-4, 0, 4}), LooksLike(Colors::Blue));

    // Eight texels over 16 units make 2 units each, so these four by four cover x from -8 to 0 and
    // z from 0 to 8. Red at z 4 and blue at z -4 show that the first row is the upper one. The
    // texture has been drawn before, so the change must reach one already in use.
    texture.SetPixels({0, 0}, {4, 4}, std::vector(16, Pixel{255, 0, 0, 255}));
    const Screenshot shot;
    EXPECT_THAT(shot.AtWorld({-4, 0, 4}), LooksLike(Colors::Red));
    EXPECT_THAT(shot.AtWorld({-4, 0, -4}), LooksLike(Colors::Blue));
    // 6 + 4 = 10 runs past the 8 texels of a side; the 16 values themselves fit the block.
    EXPECT_THROW(texture.SetCoverage({6, 6}, {4, 4}, std::vector<uint8_t>(16)), std::out_of_range);
}

TEST_F(MaterialPicture, DamagedAssetsAreNamedOnceAndTheFrameGoesOn) {
    Files::WriteAtomically(TestFolder() / "torn.png", "not a picture");
    Files::WriteAtomically(TestFolder() / "garbled.glsl", "not a shader");
    world.GetContent().AddFolder(TestFolder());
    AddPlate({-4, 0, 0}, 2, "unlit", R"("properties": {"_MainTex": "@torn"})");
    AddPlate({4, 0, 0}, 2)->OwnMaterial()->SetShader(Load<Shader>("garbled"));
    ExpectError("torn.png");
    ExpectError("garbled does not compile");

    // Two frames, since a failure reported at each draw would be counted twice below.
    for (int frame = 0; frame < 2; ++frame) EXPECT_THAT(Screenshot().AtWorld({-4, 0, 0}), LooksLike(Colors::White));
    EXPECT_EQ(CountLogged("torn.png"), 1);
    EXPECT_EQ(CountLogged("garbled"), 1);
}

TEST(Material, RefusesAPropertyThatItsShaderLacks) {
    TestWorld world;
    world.GetContent().AddText("typo", R"({"base": "materials/lit", "properties": {"_Colour": "#FF0000"}})");
    EXPECT_THAT([] { Load<Material>("typo"); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr("_Colour")));
}

} // namespace Torvane
