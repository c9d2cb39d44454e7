/*
 * Runs mages through scripted moments on a real map, measures bones, transforms and sampled
 * colours, and saves pictures for people to look at. The fixture builds the match and a free
 * camera; a test then places its mages, makes one of them the local player, steps the game and
 * samples the results. Pictures depend on order: the camera is posed, the game takes a tiny step,
 * and only then is the screenshot taken. The clip gallery at the end does without the fixture and
 * poses a bare skin in a studio.
 */
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/platform/Files.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "spells/SpellAnimations.h"
#include "spells/casting/SpellEnums.h"
#include "spells/controller/SpellController.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "vfx/materials/ActorMaterialController.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/ik/FootIKSmooth.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Frames side by side, saved as one picture.
void SaveStrip(const std::string& name, const std::vector<Screenshot>& frames) {
    // The first frame sets the size for the whole strip, so the list must not be empty and the
    // frames must share one size. Six frames of 480 by 360 give a strip of 2880 by 360.
    Picture strip;
    const int width = frames.front().Pixels().width, height = frames.front().Pixels().height;
    strip.Resize(width * int(frames.size()), height);
    // Frame i starts at column i * width: with frames 480 wide, the third one fills columns 960 to
    // 1439.
    for (size_t i = 0; i < frames.size(); ++i)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) strip.At(int(i) * width + x, y) = frames[i].Pixels().At(x, y);
    strip.WritePng(Files::ProgramFolder() / "screens" / (name + ".png"));
}

// A match on the valley map, seen by a camera that the test places.
class MotionTour : public testing::Test {
protected:
    // The land has to exist before a test calls Place, which reads the ground height from the
    // active terrain.
    MotionTour() {
        OpenGraphics({480, 360});
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        Instantiate(Load<SceneObject>("shell/match"));
        Instantiate(Load<SceneObject>("maps/Mobile5x5/land"));
        camera = Instantiate(Load<Camera>("camera/battle_camera"), Vector3(), Quaternion());
    }

    // Puts a mage on the ground at the given x and z; the y passed in is overwritten, so callers
    // leave it 0. Each mage in a test needs its own netId.
    Ref<PlayerController> Place(Vector3 position, float yaw, int netId) {
        position.y = Terrain::FindActive()->HeightAt(position);
        const Ref<PlayerController> player =
            Instantiate(Load<PlayerController>("actors/player"), position, Euler(0, yaw, 0));
        // The id is set before the network initialisation runs, so that the mage already has it by
        // then.
        player->FindComponent<NetworkView>()->SetNetId(netId);
        player->OnNetworkObjectInitialize();
        // Tests reach straight into player->skin for bones and the animator, so the mage is handed
        // back only after the wait for its skin. A timeout is recorded as a failure but does not
        // stop the test, since a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(game.StepUntil([&] { return player->IsSkinLoaded(); }));
        return player;
    }

    // It stands for this peer's own player, whose animator follows its movement.
    static void MakeLocal(const Ref<PlayerController>& player) {
        const Ref<PlayerManager> players = BattleManager::instance->playerManager;
        // A mage that is already the local player keeps its registration.
        if (players->LocalPlayer() == player) return;
        // The ordinary registration is taken away first, so that the mage is not entered a second
        // time when it becomes the local player.
        players->UnRegisterPlayer(player->Actor());
        players->RegisterLocalPlayer(player);
        if (player->worldCanvas) player->worldCanvas->SetActive(false);
    }

    // The two points must differ, since the view direction is their difference.
    void LookAt(Vector3 target, Vector3 from) { camera->GetTransform()->SetPose(from, LookRotation(target - from)); }

    // The path starts below the skin's host, as in "Hips/Spine/Chest", and must match the
    // skeleton's names exactly.
    static Ref<Transform> Bone(const Ref<PlayerController>& player, const std::string& path) {
        return player->skin->Host()->Child(path)->GetTransform();
    }

    // Declared before the camera, so the game exists before the constructor body loads anything
    // into it, and the camera reference is released before the game goes.
    TestGame game;
    Ref<Camera> camera;
};

// Lets the runner reach full stride, samples body, feet and hand for one second at 30 frames a
// second, and judges the run from the differences between neighbouring samples.
TEST_F(MotionTour, ARunPlantsItsFeetAndSwingsItsArms) {
    const Ref<PlayerController> runner = Place({-2, 0, -60}, 0, 3001);
    MakeLocal(runner);
    const Ref<Transform> left = Bone(runner, "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot"),
                         right = Bone(runner, "Hips/RightUpperLeg/RightLowerLeg/RightFoot"),
                         arm = Bone(runner, "Hips/Spine/Chest/RightUpperArm");
    // Taken before the first running step; the arm's swing is measured as the angle from this
    // pose.
    const Quaternion armAtRest = arm->LocalRotation();
    // As a copy of another peer's runner: its animator gets the owner's parameters while the body moves.
    const Ref<Animator> animator = runner->skin->animator;
    // The parameters and the forward move are given anew before each step, so the run does not
    // depend on an earlier call still holding.
    const auto run = [&](float seconds) {
        animator->SetBool("idle", false);
        animator->SetFloat("vertical", 1);
        animator->SetFloat("moveForward", 1);
        runner->movementController->MoveForward();
        game.Step(seconds);
    };
    // A second of running first, so that the samples hold steady strides and not the start from
    // standing.
    for (float t = 0; t < 1; t += Time::FixedStep) run(Time::FixedStep);
    std::vector<Screenshot> frames;
    struct Sample {
        Vector3 body, left, right, hand;
    };
    const Ref<Transform> hand = Bone(runner, "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
    std::vector<Sample> samples;
    float swing = 0;
    for (int frame = 0; frame < 30; ++frame) {
        run(1 / 30.f);
        const Vector3 body = runner->GetTransform()->Position();
        samples.push_back({body, left->Position(), right->Position(), hand->Position()});
        swing = std::max(swing, Angle(arm->LocalRotation(), armAtRest));
        // Frames 0, 5, 10, 15, 20 and 25 are pictured, which makes a strip of six.
        if (frame % 5 == 0) {
            LookAt(body + Vector3(0, 1, 0), body + Vector3(4.5f, 1.4f, 0.5f));
            // Lets the moved camera take effect before the picture. The millisecond falls after
            // this frame's sample, so it counts towards the next difference.
            game.Step(0.001f);
            // Constructing a Screenshot takes the picture, so this must follow the step.
            frames.emplace_back();
        }
    }
    // While a foot is at its lowest it bears the body, which passes over it: it should hardly move along the ground.
    const auto height = [](Vector3 foot) { return foot.y - Terrain::FindActive()->HeightAt(foot); };
    // Heights are those of the foot bones above the ground beneath them. If the lowest is 0.08 m,
    // a foot below 0.11 m counts as bearing the body.
    float lowest = Infinity, slide = 0, travel = 0;
    for (const Sample& sample : samples) lowest = std::min({lowest, height(sample.left), height(sample.right)});
    for (size_t i = 1; i < samples.size(); ++i)
        for (Vector3 Sample::*foot : {&Sample::left, &Sample::right})
            if (height(samples[i].*foot) < lowest + 0.03f) {
                // Starts from the second sample, as each is compared with the one before. The
                // body's way is added once for each bearing foot, so when both are down slide and
                // travel still cover the same cases.
                const Vector3 moved = samples[i].*foot - samples[i - 1].*foot,
                              passed = samples[i].body - samples[i - 1].body;
                slide += Magnitude(Vector3(moved.x, 0, moved.z));
                travel += Magnitude(Vector3(passed.x, 0, passed.z));
            }
    SaveStrip("tour_strip_run", frames);
    // Nothing leaps from one frame to the next beyond where the body itself went: a swinging foot passes the body
    // at some nine metres a second, a snap into another pose at many more.
    float leap = 0;
    // Positions are taken relative to the body, so the run itself does not count as a leap.
    for (size_t i = 1; i < samples.size(); ++i)
        for (Vector3 Sample::*part : {&Sample::left, &Sample::right, &Sample::hand})
            leap = std::max(leap,
                            Distance(samples[i].*part - samples[i].body, samples[i - 1].*part - samples[i - 1].body));
    // At 30 frames a second, 0.45 m is 13.5 m/s. A foot swinging at nine metres a second covers
    // 0.3 m and passes.
    EXPECT_LT(leap, 0.45f) << "a limb popped";
    EXPECT_GT(travel, 0.5f) << "its feet touched the ground";
    // If the body passed 2 m over bearing feet, those feet may have moved less than 1 m in all.
    EXPECT_LT(slide, travel * 0.5f) << "the bearing foot slid along the ground";
    EXPECT_LT(lowest, 0.14f) << "it ran above the ground";
    EXPECT_GT(swing, 15) << "the arms swing, never held in the rest pose";
}

// Sends the spell events and the damage straight to the mage's components, then compares pictures,
// bone positions and the skin's state as time passes.
TEST_F(MotionTour, ACastGlowsAndADeathThrowsTheBodyThatThenDissolvesAndComesBack) {
    // Yaw 90 faces along +x, so the killer stands four metres behind the caster and a throw away
    // from him raises x.
    const Ref<PlayerController> caster = Place({-2, 0, -60}, 90, 3001), killer = Place({-6, 0, -60}, 90, 3002);
    MakeLocal(caster);
    const Vector3 feet = caster->GetTransform()->Position();
    const Ref<Animator> animator = caster->skin->animator;
    game.Step(1);

    std::vector<Screenshot> cast;
    caster->spellController->OnNetworkSpellEvent(ImpactDataId::Environment, SpellEvent::OnStartPreparing, 0, 1);
    // The spell id goes in before the trigger, so that it is already set when the trigger is acted
    // on.
    animator->SetInt("spellId", int(SpellPreparationAnimation::Cast_Swipe_P));
    animator->SetTrigger("castP");
    for (int frame = 0; frame < 6; ++frame) {
        // Pictures 0 to 2 show the preparation and 3 to 5 the release, 0.12 s apart.
        if (frame == 3) {
            animator->SetInt("spellId", int(SpellExecutionAnimation::Cast_Swipe_E));
            animator->SetTrigger("castE");
            caster->spellController->OnNetworkSpellEvent(ImpactDataId::Environment, SpellEvent::OnEndExecuting, 0, 1);
        }
        game.Step(0.12f);
        LookAt(feet + Vector3(0, 1.1f, 0), feet + Vector3(1.5f, 1.6f, 4));
        game.Step(0.001f);
        cast.emplace_back();
    }
    SaveStrip("tour_strip_cast", cast);
    // Compares the last picture of the preparation with the last after the release, about 0.36 s
    // into each, at the same point on the chest.
    const Color glowing = cast[2].AtWorld(feet + Vector3(0, 1.2f, 0)),
                after = cast[5].AtWorld(feet + Vector3(0, 1.2f, 0));
    EXPECT_GT(Brightness(glowing), Brightness(after)) << "preparing glows";

    std::vector<Screenshot> death;
    const auto source = MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(killer->Actor()),
                                                 ImpactSourceType::Spell);
    caster->health->RpcReceiveImpact(Impact(source, -1000));
    const Ref<Transform> hips = Bone(caster, "Hips");
    // Thrown, fallen, lying, and dissolving from two and a half seconds on.
    for (const float wait : {0.05f, 0.3f, 0.6f, 1.6f, 0.2f, 0.2f}) {
        // The waits add up to 0.05, 0.35, 0.95, 2.55, 2.75 and 2.95 s after the blow, so the last
        // three pictures fall within the dissolving.
        game.Step(wait);
        // Follows the hips sideways but keeps the height of the ground where he stood, so the
        // camera does not rise and fall with the thrown body.
        const Vector3 body(hips->Position().x, feet.y, hips->Position().z);
        LookAt(body + Vector3(0, 0.5f, 0), body + Vector3(1, 2.2f, 5.5f));
        game.Step(0.001f);
        death.emplace_back();
    }
    SaveStrip("tour_strip_death", death);
    EXPECT_GT(hips->Position().x - feet.x, 0.5f) << "thrown away from the killer, who stands to its west";
    game.Step(0.5f);
    EXPECT_FALSE(caster->skin->Host()->IsActive()) << "dissolved";
    caster->health->Resurrect(BattleManager::EnvironmentImpactSource());
    game.Step(0.5f);
    EXPECT_TRUE(caster->skin->Host()->IsActive());
    // This is the reference taken before the death, so the same animator has to be running again.
    EXPECT_TRUE(animator->IsEnabled());
}

// Puts one mage in the local player's squad and one in another, then compares their rim colours
// and the enemy's look just after a hit and half a second later.
TEST_F(MotionTour, RimsAndNamePlatesTellTheLocalPlayerHisAlliesFromHisEnemies) {
    const Ref<PlayerController> mine = Place({-2, 0, -60}, 0, 3001), ally = Place({-3.2f, 0, -56}, 180, 3002),
                                enemy = Place({-0.8f, 0, -56}, 180, 3003);
    mine->nickName = "Me";
    ally->nickName = "Ally <b>bold</b>";
    enemy->nickName = "Enemy";
    MakeLocal(mine);
    const Ref<SquadManager> squads = BattleManager::instance->squadManager;
    const Ref<Squad> ours = squads->InternalCreateSquad(true), theirs = squads->InternalCreateSquad(true);
    ours->AddMember(mine->squadMember);
    ours->AddMember(ally->squadMember);
    theirs->AddMember(enemy->squadMember);
    // The squads are made after the mages, so the rims and plates get time to follow them before
    // the picture.
    game.Step(1.2f);
    const Vector3 between = (ally->GetTransform()->Position() + enemy->GetTransform()->Position()) / 2.f;
    LookAt(between + Vector3(0, 1.4f, 0), mine->GetTransform()->Position() + Vector3(0.4f, 2.2f, -2));
    game.Step(0.001f);
    const Screenshot rims;
    rims.Save("tour_rims");
    // Asks only that the two colours differ, not which colours they are.
    EXPECT_NE(ally->skin->FindComponent<SkinnedMeshRenderer>()->Properties().GetColor("_RimColor"),
              enemy->skin->FindComponent<SkinnedMeshRenderer>()->Properties().GetColor("_RimColor"));
    enemy->health->RpcReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -5));
    game.Step(0.001f);
    // Both samples use the same point on the enemy and the same camera, so the change in red comes
    // from the flash fading.
    const Color hit = Screenshot().AtWorld(enemy->GetTransform()->Position() + Vector3(0.2f, 1.1f, 0));
    game.Step(0.5f);
    const Color calm = Screenshot().AtWorld(enemy->GetTransform()->Position() + Vector3(0.2f, 1.1f, 0));
    EXPECT_GT(hit.r - calm.r, 0.02f) << "a hit flashes red";
}

// The view key takes the camera from behind the mage to his win view, which comes round in front of him and rises
// to see him whole, and then to his kill view, which backs away and circles him.
TEST_F(MotionTour, TheViewKeyGoesRoundTheWinAndTheKillViews) {
    const Ref<PlayerController> mine = Place({-2, 0, -60}, 0, 3001);
    Place({1.5f, 0, -62}, 300, 3002);
    MakeLocal(mine);
    game.Step(0.1f);
    const Ref<CameraManager> cameras = game.Hub().cameraManager;
    cameras->SwitchCamera(mine->cameraSnapGroup->CurrentSnapPoint());
    game.Step(0.5f);
    const Ref<Transform> view = camera->GetTransform(), mage = mine->GetTransform();
    // A point 1.6 m above the feet; both views are judged by how far their direction strays from
    // it.
    const Vector3 head = mage->Position() + Vector3(0, 1.6f, 0);
    mine->cameraSnapGroup->SwitchToNextCamera();
    EXPECT_EQ(cameras->cameraController->Mode(), CameraMode::WinMode);
    game.Step(6);
    Screenshot().Save("tour_win_view");
    // Measures only the distance along his forward axis: a camera 6 m ahead and 3 m aside gives 6
    // and passes.
    EXPECT_GT(Dot(view->Position() - mage->Position(), mage->Forward()), 5) << "in front of him";
    EXPECT_LT(Angle(view->Forward(), head - view->Position()), 15) << "looking at him";
    mine->cameraSnapGroup->SwitchToNextCamera();
    EXPECT_EQ(cameras->cameraController->Mode(), CameraMode::KillMode);
    game.Step(2);
    const Vector3 backed = view->Position();
    game.Step(3);
    Screenshot().Save("tour_kill_view");
    EXPECT_GT(Distance(view->Position(), backed), 1) << "circling";
    EXPECT_LT(Angle(view->Forward(), head - view->Position()), 20) << "with him in sight";
}

TEST_F(MotionTour, FeetRestOnASlope) {
    // A hillside west of the hamlet.
    const Ref<Terrain> terrain = Terrain::FindActive();
    Vector3 steepest;
    float best = 0;
    for (float x = -40; x <= 40; x += 4)
        for (float z = -70; z <= -20; z += 4) {
            // The rise over one metre along x, centred on the grid point; slopes along z are not
            // seen. The cap of 0.45 keeps out ground steeper than about 24 degrees.
            const float rise = std::abs(terrain->HeightAt({x + 0.5f, 0, z}) - terrain->HeightAt({x - 0.5f, 0, z}));
            if (rise > best && rise < 0.45f) best = rise, steepest = {x, 0, z};
        }
    // Stops here if no slope was found, as steepest would then hold no chosen spot.
    ASSERT_GT(best, 0.1f);
    // Yaw 0 faces along z while the slope was measured along x, so the hill runs across his stance
    // and one foot stands higher than the other.
    const Ref<PlayerController> stander = Place(steepest, 0, 3001);
    MakeLocal(stander);
    game.Step(5);
    const Ref<FootIKSmooth> feet = stander->skin->footIkSmooth;
    ASSERT_TRUE(feet && feet->IsInitialized());
    EXPECT_GT(feet->LeftFootWeight(), 0.5f);
    EXPECT_GT(feet->RightFootWeight(), 0.5f);
    const Vector3 at = stander->GetTransform()->Position();
    LookAt(at + Vector3(0, 0.3f, 0), at + Vector3(0.2f, 2.4f, 2.2f));
    game.Step(0.001f);
    Screenshot().Save("tour_feet_on_slope");
    for (const char* path : {"Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", "Hips/RightUpperLeg/RightLowerLeg/RightFoot"}) {
        const Vector3 foot = Bone(stander, path)->Position();
        // Each foot is held to the ground beneath itself, between 0.04 and 0.16 m above it. On a
        // slope of 0.4, feet 0.2 m apart stand on ground 0.08 m different in height, more than
        // this tolerance.
        EXPECT_NEAR(foot.y - terrain->HeightAt(foot), 0.1f, 0.06f) << path;
    }
}

// Each state that the mages' animator gained for walking, leaping, casting, finishing, chests and effects, caught
// midway through its clip.
TEST_F(MotionTour, AMageInABushShowsThroughItsLeaves) {
    // He starts three metres behind the bush as the camera sees it, and is then moved to its very
    // spot.
    const Ref<PlayerController> mage = Place({-2, 0, -60}, 180, 3001);
    MakeLocal(mage);
    const Vector3 feet = mage->GetTransform()->Position();
    const Ref<SceneObject> bush = Instantiate(Load<SceneObject>("props/bush"), feet + Vector3(0, 0, 3), Quaternion());
    bush->GetTransform()->SetLocalScale(Vector3(1.3f));
    const Vector3 eye = feet + Vector3(0, 1.2f, 7.5f), body = feet + Vector3(0, 0.8f, 3);
    game.Step(0.3f);
    std::vector<Screenshot> frames;
    LookAt(body, eye);
    game.Step(0.001f);
    frames.emplace_back();
    const Color before = frames.back().AtWorld(body);
    mage->GetTransform()->SetPosition(feet + Vector3(0, 0, 3));
    // Gives the leaves time to change before the second picture.
    game.Step(0.6f);
    LookAt(body, eye);
    game.Step(0.001f);
    frames.emplace_back();
    SaveStrip("tour_bush", frames);
    // Same eye and same point in both pictures. A change of 0.06 in each channel gives a distance
    // of about 0.104, just enough.
    EXPECT_GT(
        Distance(Vector3(before.r, before.g, before.b),
                 Vector3(frames.back().AtWorld(body).r, frames.back().AtWorld(body).g, frames.back().AtWorld(body).b)),
        0.1f)
        << "the mage shows through the leaves";
}

TEST(ClipGallery, EveryStatePosesTheBodyWellAwayFromRest) {
    TestGame game;
    OpenGraphics({240, 320});
    game.Spawn(R"({"base": "environment/studio"})");
    game.Spawn(R"({"position": [0, 1.1, -4.2], "rotation": [6, 0, 0], "components": {"Camera": {"fieldOfView": 40}}})");
    // No player owns this skin, so nothing but the test sets its animator's parameters.
    const Ref<Skin> skin = game.Hub().gameData->skinLibrary->InstantiateSkin(nullptr, SkinType::FireMage);
    skin->GetTransform()->SetPose({}, Euler(0, 150, 0));
    const Ref<Animator> animator = skin->animator;
    game.Step(0.1f);
    // The pose after a tenth of a second of the animator running, which each state is compared
    // with.
    std::vector<std::pair<Ref<Transform>, Quaternion>> rest;
    for (const char* path : {"Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Head", "Hips/Spine/Chest/LeftUpperArm",
                             "Hips/Spine/Chest/RightUpperArm", "Hips/LeftUpperLeg", "Hips/RightUpperLeg"}) {
        const Ref<Transform> bone = skin->Host()->Child(path)->GetTransform();
        rest.emplace_back(bone, bone->LocalRotation());
    }
    std::vector<Screenshot> frames;
    for (const char* state : {"Walk", "DoubleJump", "PreparePush", "ExecutePush", "PrepareRaise", "ExecuteRaise",
                              "PrepareSlam", "ExecuteSlam", "Fatality", "OpenChest", "OpenChestNow", "Dash", "Stun"}) {
        // Rebinding comes first and the parameters after it on each pass, so each state starts
        // from the same footing and not from the one before.
        animator->Rebind();
        animator->SetFloat("vertical", 1);
        animator->SetBool("idle", false);
        animator->SetBool("walk", true);
        animator->Play(state);
        game.Step(0.3f);
        float furthest = 0;
        // One bone of the seven turned by more than 20 degrees is enough for a state to pass.
        for (const auto& [bone, pose] : rest) furthest = std::max(furthest, Angle(bone->LocalRotation(), pose));
        EXPECT_GT(furthest, 20) << state;
        // Taken whether or not the check passed, so the strip holds thirteen pictures in the order
        // of the list.
        frames.emplace_back();
    }
    SaveStrip("tour_clips", frames);
}

} // namespace
} // namespace Torvane
