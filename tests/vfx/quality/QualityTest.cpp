/*
 * Checks how a graphics quality level reaches the engine's settings and a spawned map. Both tests
 * run on the GameData of a fresh TestGame and write settings.currentQualityLvl before the step
 * that reads it. The first applies a preset by hand through SetUpGraphic, the second lets the map
 * take its level as it starts.
 */
#include "vfx/quality/QualityCustomisationLibrary.h"

#include "support/Pictures.h"
#include "support/TestGame.h"
#include "vfx/quality/ShaderManager.h"

namespace Torvane {

TEST(Quality, TheUsersLevelTakesEditsAndTheSelectedLevelsSkinWeights) {
    TestGame game;
    const Ref<GameData> data = GameData::Current();
    const GraphicsQuality& applied = GraphicsQuality::Current();
    EXPECT_EQ(applied.shadowCascades, 4) << "the current level is applied at start-up";
    EXPECT_TRUE(applied.softParticles);

    QualityPreset edited{.antialiasingPreset = 2,
                         .mouseSensivity = 3,
                         .vSync = 2,
                         .shadowQuality = 1,
                         .shadowDistance = 12,
                         .softParticles = 1,
                         .textureQuality = 3};
    const auto user = data->GetUserCustomisationProfile();
    user->SetQualityData(edited);
    // The profile is expected to hand back the preset as given but for antialiasingPreset, which
    // goes in as 2 and comes out as 0.
    edited.antialiasingPreset = 0;
    EXPECT_EQ(user->GetQualityData(), edited);
    EXPECT_NE(data->GetQualityProfile(3)->GetQualityData(), edited);

    data->settings.currentQualityLvl = 1;
    user->SetUpGraphic();
    // Bones per vertex is not among the edits, so Two has to come from level 1.
    EXPECT_EQ(applied.bonesPerVertex, BonesPerVertex::Two);
    EXPECT_EQ(applied.verticalBlanks, 2);
    EXPECT_EQ(applied.shadows, ShadowQuality::Hard);
    EXPECT_EQ(applied.shadowDistance, 12);
    // The preset holds option numbers, not flags: softParticles 1 has to switch them off.
    EXPECT_FALSE(applied.softParticles);
    EXPECT_EQ(applied.skippedTextureLevels, 3);
}

TEST(Quality, AMapTakesTheCurrentLevelAndWarmsItsShadersUp) {
    TestGame game;
    OpenGraphics({64, 64});
    GameData::Current()->settings.currentQualityLvl = 0;
    const auto map = game.Spawn(R"({"children": {"Hub": {"base": "shell/battle_hub"},
        "Camera": {"base": "camera/battle_camera"}, "Ground": {"components": {"TerrainRenderer": {}}}}})");
    game.Step(0.1f);

    const auto terrain = map->FindInChildren<TerrainRenderer>();
    EXPECT_EQ(terrain->detail.treeDistance, GameData::Current()->GetQualityProfile(0)->terrainPreset.treeDistance);
    EXPECT_EQ(terrain->castShadows, ShadowCasting::Off);
    EXPECT_TRUE(map->FindInChildren<ShaderManager>()->IsWarmedUp());
}

} // namespace Torvane
