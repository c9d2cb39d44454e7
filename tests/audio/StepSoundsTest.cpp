/*
 * Follows a mage's footfalls, jumps, landings and dashes from the animation and movement events to
 * the clips that are picked for them. A test lays a floor or terrain, adds a player, initialises
 * his animations and then raises events by hand. The step controller keeps numbered motions, each
 * with its own player and current clip, and a change of clip Id is the sign that a motion sounded.
 * The ground under the mage decides which family of clips is used.
 */
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/movement/WalkSprint.h"
#include "audio/AudioFx.h"
#include "audio/players/MotionPlayers.h"
#include "audio/players/StepAudio.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/assets/TerrainData.h"
#include "engine/physics/colliders/Terrain.h"
#include "match/MatchFixture.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "support/LogGuard.h"
#include "visuals/animation/AnimController.h"
#include "visuals/animation/AnimatorParams.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>
#include <ranges>

namespace Torvane {
namespace {

struct StepSounds : MatchFixture, testing::Test {
    // Lays a box 10 wide and 1 high with its centre at y = -0.5, so its top lies at y = 0. Floors
    // at x = 0 and x = 20 cover -5 to 5 and 15 to 25 and do not touch.
    void Floor(float x, const char* material) {
        game.Spawn(fmt::format(R"({{"layer": "Environment", "position": [{0}, -0.5, 0],
            "components": {{"BoxCollider": {{"size": [10, 1, 30], "material": "{1}"}}}}}})",
                               x, material));
    }

    // One footfall while the animations say that the mage moves this way.
    int Step(Vector2 direction) {
        const Ref<Skin> skin = player->skin;
        skin->animator->SetFloat(AnimatorParams::Horizontal, direction.x);
        skin->animator->SetFloat(AnimatorParams::Vertical, direction.y);
        const std::vector<int> before = Clips();
        skin->FindComponent<FootStepSoundController>()->Step();
        const std::vector<int> after = Clips();
        // Counts the motions among 0, 1 and 2 whose clip changed: the projection yields true for
        // an unchanged Id, and the values equal to false are counted. One footfall in a clear
        // direction gives 1, a silent one gives 0.
        return int(std::ranges::count(std::views::iota(0, 3), false, [&](int i) { return before[i] == after[i]; }));
    }

    // A step never repeats the clip before it, so a new clip is a new step.
    std::vector<int> Clips() const {
        std::vector<int> clips;
        // Footfalls use these three: 0 answers to a step forward, 1 to a step back and 2 to one
        // sideways.
        for (int motion : {0, 1, 2}) clips.push_back(Steps()->Motion(motion)->Id());
        return clips;
    }

    Ref<StepAudioController> Steps() const { return player->skin->FindComponent<StepAudioController>(); }
    std::string Forward() const { return Steps()->Motion(0)->Player()->NameClip(); }

    // Null until a test adds its player; the helpers above reach through it and its skin, so they
    // may be called only after that.
    Ref<PlayerController> player;
};

TEST_F(StepSounds, AnotherPlayersStepsTakeTheirGroundAndDirectionAndFallSilentInWalkMode) {
    Floor(0, "stone");
    Floor(20, "grass");
    player = AddPlayer();
    // The fixture initialises the controller alone; a view would initialise the animations too.
    player->FindComponent<PlayerAnimController>()->OnNetworkObjectInitialize();
    ASSERT_TRUE(player->skin && Steps()->IsSetUp());
    EXPECT_EQ(CountLogged("Try to check IsLocalPlayer"), 0) << "before this peer's own player he is simply another";
    ASSERT_TRUE(game.StepUntil([&] { return player->movementController->IsGrounded(); }, 3));

    EXPECT_EQ(Step({0, 1}), 1);
    EXPECT_EQ(Steps()->ActiveMat(), TextureSignature::Stone);
    EXPECT_THAT(Forward(), testing::StartsWith("sounds/steps/stone_step"));
    // Neither part is large enough to count as movement, so no motion takes a new clip.
    EXPECT_EQ(Step({0.05f, 0.05f}), 0);
    EXPECT_EQ(Step({1, 0}), 1);
    EXPECT_THAT(Steps()->Motion(2)->Player()->NameClip(), testing::StartsWith("sounds/steps/stone_step"));

    // Puts the mage just above the grass floor, whose top is at y = 0, and lets a little time pass
    // before the next footfall.
    player->GetTransform()->SetPosition({20, 0.05f, 0});
    game.Step(0.1f);
    EXPECT_EQ(Step({0, -1}), 1);
    EXPECT_EQ(Steps()->ActiveMat(), TextureSignature::Grass);
    EXPECT_THAT(Steps()->Motion(1)->Player()->NameClip(), testing::StartsWith("sounds/steps/grass_step"));

    player->FindComponent<Walk>()->WalkModeSwitched(true);
    // Walk mode mutes the source, so leaving it has just that to undo.
    EXPECT_TRUE(Steps()->Motion(0)->Player()->Source()->mute);
    player->FindComponent<Walk>()->WalkModeSwitched(false);
    EXPECT_FALSE(Steps()->Motion(0)->Player()->Source()->mute);

    // The players go back with the mage, silent.
    const Ref<AudioFx> forward = Steps()->Motion(0)->Player();
    // The forward player was fetched beforehand because Steps() goes through the mage's skin and
    // cannot be asked once he is destroyed.
    player->Host()->Destroy();
    game.Step(0.1f);
    EXPECT_FALSE(forward->Reserved());
    EXPECT_FALSE(forward->IsPlaying());
}

// A floor of a material that no sound knows is bare ground. A landing is a footfall under both landing layers;
// a dash waits for its sound to end; once the match is over footfalls and dashes are silent, jumps still sound.
TEST_F(StepSounds, LandingsLayerTheirSoundsDashesWaitForTheirOwnAndTheMatchsEndSilencesSteps) {
    Floor(0, "marble");
    game.Spawn(R"({"components": {"SpawnPoint": {}}})");
    const Ref<GameMode> mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
    mode->OnNetworkObjectInitialize();
    // The match's end is raised on this object further down, so it has to be the mode that the
    // match reports.
    ASSERT_EQ(MatchGameMode(), mode);
    player = AddPlayer();
    player->FindComponent<PlayerAnimController>()->OnNetworkObjectInitialize();
    ASSERT_TRUE(game.StepUntil([&] { return player->movementController->IsGrounded(); }, 3));
    EXPECT_EQ(Step({0, 1}), 1);
    EXPECT_EQ(Steps()->ActiveMat(), TextureSignature::Ground);
    EXPECT_THAT(Forward(), testing::StartsWith("sounds/steps/ground_step"));

    MotionMoveAFx& land = *Steps()->Motion(5);
    MotionMoveAFx& bodyLand = *Steps()->Motion(6);
    const int forwardBefore = Steps()->Motion(0)->Id();
    // The landing is announced by hand, without a fall. The animator still holds the forward
    // direction of the last Step, so the footfall that comes with the landing shows in motion 0.
    player->movementController->GetMovement()->groundChecker->GroundedEvent(true);
    EXPECT_NE(Steps()->Motion(0)->Id(), forwardBefore) << "a landing steps too";
    EXPECT_TRUE(land.IsPlayingAny());
    EXPECT_TRUE(bodyLand.IsPlayingAny());

    FootStepSoundController& feet = *player->skin->FindComponent<FootStepSoundController>();
    MotionMoveAFx& dash = *Steps()->Motion(7);
    feet.Dash();
    game.Step(0.02f);
    ASSERT_TRUE(dash.IsPlayingAny());
    // A dash that was let through would pick its clip anew, so an unchanged Id means that the
    // second call was dropped.
    const int dashHeard = dash.Id();
    feet.Dash();
    EXPECT_EQ(dash.Id(), dashHeard) << "a dash over a dash's sound adds nothing";
    // The sound has to run out first; otherwise the silence checked after the match's end could
    // not be told from this dash still playing.
    ASSERT_TRUE(game.StepUntil([&] { return !dash.IsPlayingAny(); }, 5));

    mode->onGameEnded.InvokeEvent();
    EXPECT_EQ(Step({0, 1}), 0);
    feet.Dash();
    game.Step(0.02f);
    EXPECT_FALSE(dash.IsPlayingAny());
    MotionMoveAFx& jump = *Steps()->Motion(3);
    // Silent beforehand, so the sound heard below comes from OnJump.
    EXPECT_FALSE(jump.IsPlayingAny());
    player->movementController->OnJump();
    game.Step(0.02f);
    EXPECT_TRUE(jump.IsPlayingAny());
}

// The proving ground's own terrain: steps on its grass, then on the rock of its cliff.
TEST_F(StepSounds, OnTheTerrainStepsTakeTheSurfaceOfItsHeaviestLayer) {
    Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
    const Ref<Terrain> terrain = Terrain::FindActive();
    ASSERT_TRUE(terrain);
    const TerrainData& data = *terrain->data;
    // The middle of a cell where each layer weighs the most.
    const auto whereMost = [&](const std::string& layerName) {
        // The position of the name in the list is the layer's index. A name that is not there
        // would give the index just past the last layer, so callers must use the names of this
        // map.
        const size_t layer =
            size_t(std::ranges::find(data.layers, layerName, &SurfaceLayer::name) - data.layers.begin());
        float most = 0;
        Vector3 at;
        for (int z = 0; z < data.surfaceResolution; ++z)
            for (int x = 0; x < data.surfaceResolution; ++x)
                if (const float weight = data.SurfaceWeight(x, z, int(layer)); weight > most) {
                    most = weight;
                    // The middle of a cell is (index + 0.5) times its width: a side of 10 in 2
                    // cells would give 2.5 and 7.5. The y of this Vector2 holds the depth along z.
                    const Vector2 cell = Vector2(data.size.x, data.size.z) / float(data.surfaceResolution);
                    at = terrain->Position() + Vector3((x + 0.5f) * cell.x, 0, (z + 0.5f) * cell.y);
                }
        // The height is read once x and z are settled, and the small lift puts the feet just above
        // the surface.
        at.y = terrain->HeightAt(at) + 0.05f;
        return at;
    };
    player = AddPlayer();
    player->FindComponent<PlayerAnimController>()->OnNetworkObjectInitialize();
    // Grass comes twice, so that the way back from rock shows the surface being found anew and not
    // kept from the step before.
    for (const auto& [layer, surface] :
         {std::pair("grass", TextureSignature::Grass), std::pair("rock", TextureSignature::Stone),
          std::pair("grass", TextureSignature::Grass)}) {
        player->GetTransform()->SetPosition(whereMost(layer));
        // No frame passes between the move and the footfall, so the surface has to be looked up
        // for the new position during the footfall.
        Step({0, 1});
        // The material's name is the same on grass and on rock, so it cannot decide the surface;
        // the layer weights must.
        EXPECT_EQ(Steps()->MaterialName(), "terrain (Instance)") << layer;
        EXPECT_EQ(Steps()->ActiveMat(), surface) << layer;
    }
}

} // namespace
} // namespace Torvane
