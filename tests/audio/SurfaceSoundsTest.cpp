/*
 * Tests the parts beneath the step and hit sounds without a player character: the lookup of a
 * surface from terrain weights, the library that turns a surface into clip requests, and the
 * motions that play them. TerrainDataLibrary answers with a surface, AudioMotionLibrary gives the
 * requests for it, and MotionMoveAFx plays from those; MotionAudioFx does the same for a plain
 * list of clips. Much of the weight lies on the fallbacks for unknown terrain, missing surfaces
 * and empty libraries.
 */
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/libraries/MotionLibraries.h"
#include "audio/players/MotionPlayers.h"
#include "audio/surfaces/TerrainSurfaces.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/assets/TerrainData.h"
#include "engine/physics/colliders/Terrain.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// A clip of zero samples at 1000 a second, so 0.1 s is 100 samples.
Shared<SoundClip> SurfaceClip(float seconds) {
    return MakeShared<SoundClip>(Pcm{1000, 1, std::vector<int16_t>(size_t(seconds * 1000))});
}

class SurfaceSounds : public testing::Test {
protected:
    // A 10 by 10 terrain of 2 by 2 cells with five layers; each cell's weights are given.
    Ref<Terrain> MakeTerrain(const std::vector<std::vector<float>>& cells) {
        data->size = {10, 1, 10};
        data->layers.resize(5);
        data->surfaceResolution = 2;
        // The weights are laid end to end, five for each cell, with x running fastest: the cells
        // are (0,0), (1,0), (0,1) and (1,1), 20 numbers in all. They are appended to the fixture's
        // data, so a test can call this once.
        for (const std::vector<float>& weights : cells)
            data->surfaceWeights.insert(data->surfaceWeights.end(), weights.begin(), weights.end());
        return SceneObject::Create("Land")->AddComponent<Terrain>([&](Terrain& t) { t.data = data.get(); });
    }

    TestGame game;
    Shared<TerrainData> data = MakeShared<TerrainData>();
    std::vector<Shared<SoundClip>> clips{SurfaceClip(0.1f), SurfaceClip(0.1f), SurfaceClip(0.1f), SurfaceClip(0.1f),
                                         SurfaceClip(0.1f)};
};

TEST_F(SurfaceSounds, TheHeaviestLayerOfACellNamesItsSurface) {
    const Ref<Terrain> terrain =
        MakeTerrain({{0.2f, 0.5f, 0.5f, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}});
    TerrainDataLibrary library;
    // The preset is tied to the terrain's data object and names surfaces for the first three of
    // the five layers. It goes in before the maps are loaded, and the terrain is swapped in last.
    library.terrainDataPresets.push_back(
        {data.get(), {TextureSignature::Grass, TextureSignature::Stone, TextureSignature::Wooden}});
    library.LoadAlphaMaps();
    library.SwapTerrain(terrain);

    // Layers 1 and 2 tie at 0.5 in this cell and the first of them wins, which is stone.
    EXPECT_EQ(library.GetActiveTerrainMat({1, 0, 1}), TextureSignature::Stone);
    // Nothing weighs anything here: the first layer.
    EXPECT_EQ(library.GetActiveTerrainMat({8, 0, 1}), TextureSignature::Grass);
    // Layers beyond the list take its last surface.
    EXPECT_EQ(library.GetActiveTerrainMat({1, 0, 8}), TextureSignature::Wooden);
    // Layer 3 was the heaviest at the last lookup, but the index reported is already held to the
    // last of three surfaces, 2.
    EXPECT_EQ(library.GetIndex(), 2);
    // Positions off the terrain still get an answer. Both cells of the far row give wood, and the
    // position before the near corner gives the stone of the first cell.
    EXPECT_EQ(library.GetActiveTerrainMat({20, 0, 18}), TextureSignature::Wooden);
    EXPECT_EQ(library.GetActiveTerrainMat({-10, 0, -10}), TextureSignature::Stone);
}

TEST_F(SurfaceSounds, ATerrainThatNoPresetDescribesIsBareGround) {
    const Ref<Terrain> terrain = MakeTerrain({{0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}});
    TerrainDataLibrary library;
    EXPECT_EQ(library.GetActiveTerrainMat({1, 0, 1}), TextureSignature::Ground);
    // This preset belongs to another data object. Taken by mistake, it would give stone, the one
    // surface it has, so bare ground shows that it was passed over.
    library.terrainDataPresets.push_back({MakeShared<TerrainData>().get(), {TextureSignature::Stone}});
    library.SwapTerrain(terrain);
    EXPECT_EQ(library.GetActiveTerrainMat({1, 0, 1}), TextureSignature::Ground);
}

// A map without a marked main terrain warns and takes the active one; a marked one is taken from its marker.
TEST_F(SurfaceSounds, TheMainTerrainIsTheMarkedOneOrElseTheActiveOne) {
    const Ref<Terrain> terrain = MakeTerrain({{0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}});
    TerrainDataLibrary library;
    library.terrainDataPresets.push_back({data.get(), {TextureSignature::Grass, TextureSignature::Rubble}});
    library.LoadAlphaMaps();
    // Cleared so that the search for a marked terrain comes up empty, whatever was there before.
    TerrainCatcher::instance = nullptr;
    library.Init();
    EXPECT_EQ(CountLogged("There is no TerrainCatcher on scene"), 1);
    // Layer 1 has all the weight in every cell, and the preset's second surface is rubble.
    EXPECT_EQ(library.GetActiveTerrainMat({1, 0, 1}), TextureSignature::Rubble);

    terrain->Host()->AddComponent<TerrainCatcher>();
    EXPECT_EQ(TerrainCatcher::MainTerrain(), terrain);
    // The count covers the log so far, so still 1 means that the marked terrain added no warning.
    EXPECT_EQ(CountLogged("There is no TerrainCatcher on scene"), 1);
}

TEST_F(SurfaceSounds, AMotionLibraryFallsBackToItsDefaultSurface) {
    AudioMotionLibrary library;
    library.audioMotionPresets = {
        {"grass", TextureSignature::Grass, {clips[0].get(), clips[1].get(), clips[2].get()}},
        {"ground", TextureSignature::Ground, {clips[3].get(), clips[4].get()}},
        {"grass again", TextureSignature::Grass, {clips[4].get()}},
        {"stone", TextureSignature::Stone, {clips[0].get(), clips[1].get(), clips[2].get(), clips[3].get()}}};
    library.SetUp(AudioType::Footstep, true);
    // The list is read up to its first repeat, so the stone clips never count.
    EXPECT_EQ(library.Capacity(), 3);
    EXPECT_EQ(library.GetMaxCapacity(), 3);
    // Water has no preset, so the request falls back to the two ground clips, the fourth and fifth
    // of the fixture.
    const std::vector<AudioFxParam> motions = library.GetMotions(TextureSignature::Water);
    ASSERT_EQ(motions.size(), 2u);
    EXPECT_EQ(motions[1].audioClip, Ref<SoundClip>(clips[4].get()));
    // The type given to SetUp is carried over to the requests.
    EXPECT_EQ(motions[0].audioType, AudioType::Footstep);
    // Stone was cut off by the repeated grass, so it gets the two ground clips and not its own
    // four.
    EXPECT_EQ(library.GetMotions(TextureSignature::Stone).size(), 2u);
}

TEST_F(SurfaceSounds, AMovementWithoutClipsIsSilent) {
    AudioMotionLibrary library;
    library.SetUp(AudioType::Footstep, true);
    EXPECT_TRUE(library.GetMotions(TextureSignature::Stone).empty());
    EXPECT_TRUE(library.GetMotions().empty());
    // One warning in all, though the library was set up and asked twice.
    EXPECT_EQ(CountLogged("AudioMotionLibrary don't have default texture preset"), 1);
    const Ref<SceneObject> actor = SceneObject::Create("Actor");
    MotionMoveAFx steps(library, actor->GetTransform(), false);
    // Playing must be harmless both before and after the motions are replaced by another empty
    // list.
    steps.PlayNext(true);
    steps.InitMotions(library.GetMotions(TextureSignature::Grass));
    steps.PlayNext(false);
    game.Step(0.02f);
    EXPECT_FALSE(steps.IsPlayingAny());
    steps.Deactivate();
}

TEST_F(SurfaceSounds, StepsNeverRepeatTheirLastClipAndStartWhereTheActorIs) {
    AudioMotionLibrary library;
    library.audioMotionPresets = {
        {"grass", TextureSignature::Grass, {clips[0].get(), clips[1].get(), clips[2].get()}},
        {"ground", TextureSignature::Ground, {clips[0].get(), clips[1].get(), clips[2].get()}}};
    library.SetUp(AudioType::Footstep, true);
    const Ref<SceneObject> actor = SceneObject::Create("Actor");
    MotionMoveAFx steps(library, actor->GetTransform(), false);
    // The Id held before anything was played counts too: the first step must already differ from
    // it.
    int last = steps.Id();
    // A free random pick among three clips would repeat itself about one time in three, so 40
    // rounds would show it.
    for (int step = 0; step < 40; ++step) {
        actor->GetTransform()->SetPosition({float(step), 0, 0});
        steps.PlayNext(true);
        EXPECT_NE(steps.Id(), last);
        last = steps.Id();
        // Checked before the frame is stepped, so the player must have been placed by PlayNext
        // itself.
        EXPECT_EQ(steps.Player()->GetTransform()->Position().x, float(step));
        game.Step(0.02f);
    }
    steps.Deactivate();
}

TEST_F(SurfaceSounds, DamageSoundsAlternateAndFollowTheirOwner) {
    const Ref<SceneObject> actor = SceneObject::Create("Actor");
    AudioClipContainer container;
    container.audioType = AudioType::Hit;
    container.clips = {clips[0].get(), clips[1].get()};
    MotionAudioFx cries(actor->GetTransform(), container);
    std::vector<int> heard;
    for (int hit = 0; hit < 6; ++hit) {
        actor->GetTransform()->SetPosition({0, 0, float(hit)});
        cries.PlayNext();
        heard.push_back(cries.Id());
        EXPECT_EQ(cries.Player()->GetTransform()->Position().z, float(hit));
        game.Step(0.02f);
    }
    // The first play moves on from clip 0, so the second clip is heard first and the two then take
    // turns.
    EXPECT_THAT(heard, testing::ElementsAre(1, 0, 1, 0, 1, 0));
    // Kept before Deactivate so that the player can still be examined once the motion has given it
    // up.
    const Ref<AudioFx> player = cries.Player();
    cries.Deactivate();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->Reserved());
}

TEST_F(SurfaceSounds, OthersHearTheEnemyVariantOfASpellsSound) {
    EXPECT_EQ(AudioContainerUtils::GetEnemyAudioType(AudioType::Explosion), AudioType::EnemyExplosion);
    EXPECT_EQ(AudioContainerUtils::GetEnemyAudioType(AudioType::SimpleAttackExplosion),
              AudioType::EnemySimpleAttackExplosion);
    // A type without an enemy variant comes back unchanged and leaves one line in the log.
    EXPECT_EQ(AudioContainerUtils::GetEnemyAudioType(AudioType::Footstep), AudioType::Footstep);
    EXPECT_EQ(CountLogged("Not found enemy audio type for Footstep"), 1);
}

} // namespace
} // namespace Torvane
