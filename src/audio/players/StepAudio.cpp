/*
 * Turns an actor's steps, jumps, landings and dashes into sounds that suit the ground. SetUp
 * builds eight motion players and subscribes to movement; steps and dashes are heard once the
 * scenes have loaded. A step looks up the surface, swaps the clips if it has changed, then picks
 * forward, back or side by the local direction. The forward player is made first and serves as the
 * sign that the rest exist, so several methods test it alone.
 */
#include "audio/players/StepAudio.h"

#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/movement/WalkSprint.h"
#include "actors/player/PlayerController.h"
#include "audio/libraries/GeneralSoundLibrary.h"
#include "audio/libraries/MotionLibraries.h"
#include "audio/players/MotionPlayers.h"
#include "engine/maths/Scalar.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "shell/data/GameData.h"
#include "shell/scenes/SceneDynamicLoader.h"
#include "visuals/actors/GroundMaterialChecker.h"
#include "visuals/animation/AnimController.h"

#include <array>

namespace Torvane {
namespace {

// The whole name must match, case and suffix included: "grass (Instance)" gives Grass, while
// "grass" falls through to Ground, as does any unknown name.
TextureSignature KindOfMaterial(const std::string& name) {
    static const std::array<std::pair<const char*, TextureSignature>, 6> kinds{{
        {"grass (Instance)", TextureSignature::Grass},
        {"ground (Instance)", TextureSignature::Ground},
        {"water (Instance)", TextureSignature::Water},
        {"rubble (Instance)", TextureSignature::Rubble},
        {"stone (Instance)", TextureSignature::Stone},
        {"wooden (Instance)", TextureSignature::Wooden},
    }};
    for (const auto& [material, kind] : kinds)
        if (name == material) return kind;
    return TextureSignature::Ground;
}

} // namespace

REGISTER(FootStepSoundController);
REGISTER(StepAudioController);

// The names are plain strings, so renaming a method does not change the name it is registered
// under.
void FootStepSoundController::DescribeOperations(Operations& op) {
    op("Step", &FootStepSoundController::Step);
    op("StopStep", &FootStepSoundController::StopStep);
    op("Dash", &FootStepSoundController::Dash);
    op("DashEnd", &FootStepSoundController::DashEnd);
}

// Defined here because the unique_ptr members need the full MotionMoveAFx type, which comes from
// an include of this file.
StepAudioController::StepAudioController() = default;
StepAudioController::~StepAudioController() = default;

void StepAudioController::Describe(Fields& f) { f("footStepController", footStepController); }

void StepAudioController::DescribeOperations(Operations& op) { op("PlayAirJump", &StepAudioController::PlayAirJump); }

// The order is part of the contract: 0 forward, 1 back, 2 side, 3 jump, 4 double jump, 5 and 6
// landing, 7 dash. Before SetUp the result is null. An index outside 0 to 7 throws, a negative one
// too, as the cast makes it huge.
MotionMoveAFx* StepAudioController::Motion(int index) const {
    const std::array<MotionMoveAFx*, 8> motions{motionForwardMoveFx.get(),     motionBackMoveFx.get(),
                                                motionSideMoveFx.get(),        motionJumpAudioFx.get(),
                                                motionDoubleJumpAudioFx.get(), motionLandingAudioFx.get(),
                                                motionLandingAudioFx2.get(),   motionDashAudioFx.get()};
    return motions.at(size_t(index));
}

void StepAudioController::SetUp(Ref<MovementController> movement, bool isLocal) {
    movementController = movement;
    playerTransform = movement->GetTransform();
    if (const Ref<Walk> walk = movement->FindComponent<Walk>())
        walk->WalkModeSwitched.Add(this, &StepAudioController::OnWalkModeSwitched);
    // Has to come before PrepareTerrain, which may run further down in this same call and
    // subscribes to groundMaterialChecker.
    if (const Ref<PlayerController> player = movement->FindComponent<PlayerController>()) {
        groundMaterialChecker = player->groundMaterialChecker;
        playerAnimController = player->GetPlayerAnimController();
    }
    if (const Ref<GameMode> mode = MatchGameMode())
        mode->onGameEnded.WaitEvent(this, &StepAudioController::OnGameEnded);

    const auto loaders = SceneObject::FindAllInScenes<SceneDynamicLoader>();
    sceneLoader = loaders.empty() ? nullptr : loaders.front();
    // With no loader, or with all scenes in, the terrain is prepared now. Steps may then be
    // subscribed before the motion players exist, which is why Step and OnDash test for them.
    if (!sceneLoader || sceneLoader->IsAllScenesLoaded())
        PrepareTerrain();
    else
        sceneLoader->OnScenesFinishedLoading.Add(this, &StepAudioController::PrepareTerrain);

    const Ref<GeneralSoundLibrary> sounds = GameData::Current()->generalSoundLibrary;
    audioHumanoidLibrary = isLocal ? sounds->playerHumanoidLibrary : sounds->enemyHumanoidLibrary;
    AudioHumanoidLibrary& library = *audioHumanoidLibrary;
    // The library is set up before its containers are handed to the motion players below.
    library.SetUp();
    const auto make = [&](const Ref<AudioMotionLibrary>& motions) {
        return std::make_unique<MotionMoveAFx>(*motions, playerTransform, isLocal);
    };
    motionForwardMoveFx = make(library.forwardMoveContainer);
    motionBackMoveFx = make(library.backMoveContainer);
    motionSideMoveFx = make(library.sideMoveContainer);
    motionJumpAudioFx = make(library.jumpMotionLibrary);
    motionLandingAudioFx = make(library.landingMotionLibrary);
    motionLandingAudioFx2 = make(library.landingMotionLibrary2);
    motionDashAudioFx = make(library.dashMotionLibrary);
    // LoadSurface and OnWalkModeSwitched both leave the double jump out, so neither the ground nor
    // the walk mode changes it.
    motionDoubleJumpAudioFx =
        std::make_unique<MotionMoveAFx>(*library.jumpDoubleMotionLibrary, playerTransform, isLocal);
    rayCastStepMaterialLength = library.rayCastStepMaterialLength;
    // Subscribed last, when all eight players exist; OnGrounded relies on that and tests only the
    // first landing player.
    if (const Ref<Movement> moving = movement->GetMovement(); moving && moving->groundChecker)
        moving->groundChecker->GroundedEvent.Add(this, &StepAudioController::OnGrounded);
    movement->OnJump.Add(this, &StepAudioController::OnJump);
}

void StepAudioController::PrepareTerrain() {
    if (sceneLoader) sceneLoader->OnScenesFinishedLoading.Remove(this, &StepAudioController::PrepareTerrain);
    terrainDataLibrary = GameData::Current()->generalSoundLibrary->terrainDataLibrary;
    if (terrainDataLibrary) {
        terrainDataLibrary->Init();
        // The lambda holds the library itself and not this controller, so a terrain swap does not
        // depend on the controller being alive.
        if (groundMaterialChecker)
            groundMaterialChecker->TerrainSwap.Add(this, [library = terrainDataLibrary](Ref<Terrain> terrain) {
                if (library) library->SwapTerrain(terrain);
            });
    }
    // The flag keeps a second call from subscribing again, which would play two sounds for one
    // step.
    if (footStepController && !stepsHeard) {
        stepsHeard = true;
        footStepController->OnStep.Add(this, &StepAudioController::Step);
        footStepController->OnDash.Add(this, &StepAudioController::OnDash);
    }
}

// Silences steps and dashes only; jumps and landings keep their subscriptions. WhenDestroyed calls
// it as well, so it may run twice.
void StepAudioController::OnGameEnded() {
    if (!footStepController) return;
    footStepController->OnStep.Remove(this, &StepAudioController::Step);
    footStepController->OnDash.Remove(this, &StepAudioController::OnDash);
}

// The surface is chosen before the tests for standing still and for ground, so the clips are up to
// date even when no step sounds.
void StepAudioController::Step() {
    if (!motionForwardMoveFx || !movementController) return;
    if (playerAnimController) velocityVector = playerAnimController->LocalDirection();
    if (groundMaterialChecker)
        ChooseSurface(groundMaterialChecker->CurrentMaterial(velocityVector, rayCastStepMaterialLength));

    const auto near = [](float value) { return std::abs(value) <= 0.1f; };
    // A direction within 0.1 on both axes counts as standing still, so (0.05, -0.1) is silent.
    if ((near(velocityVector.x) && near(velocityVector.y)) || !movementController->IsGrounded()) return;
    // Forward and back win over sideways: (0.5, 0.2) plays forward, (0.5, -0.2) back, and (0.5,
    // 0.05) side. At the edges, y = 0.1 is forward, while y = -0.1 with x = 0.5 is still side.
    if (velocityVector.y >= 0.1f)
        motionForwardMoveFx->PlayNext(true);
    else if (velocityVector.y < -0.1f)
        motionBackMoveFx->PlayNext(true);
    else if (!Approximately(velocityVector.x, 0))
        motionSideMoveFx->PlayNext(true);
}

// Loads clips in two stages: by material name, then, for the one target material, by the terrain
// kind at the raycast position. The caller must have checked groundMaterialChecker, which is used
// here untested.
void StepAudioController::ChooseSurface(const std::string& name) {
    if (name != materialName) {
        materialName = name;
        // Makes the first terrain lookup after a change of name load its clips, even if its kind
        // equals the one the name gave.
        pass = false;
        activeMat = KindOfMaterial(name);
        LoadSurface(activeMat);
    }
    if (name != GroundMaterialChecker::TargetMaterialName || !terrainDataLibrary) return;
    const TextureSignature kind = terrainDataLibrary->GetActiveTerrainMat(groundMaterialChecker->RaycastPosition());
    // Under the target material the name stays the same while the terrain varies. Going from grass
    // to stone loads once; further steps on stone end here.
    if (kind == activeMat && pass) return;
    pass = true;
    activeMat = kind;
    LoadSurface(kind);
}

// Swaps the clips of all the motion players but the double jump. They are kept and refilled, so
// their reserved players stay in use.
void StepAudioController::LoadSurface(TextureSignature kind) {
    if (!audioHumanoidLibrary || !motionForwardMoveFx) return;
    const AudioHumanoidLibrary& library = *audioHumanoidLibrary;
    motionLandingAudioFx->InitMotions(library.landingMotionLibrary->GetMotions(kind));
    motionLandingAudioFx2->InitMotions(library.landingMotionLibrary2->GetMotions(kind));
    motionJumpAudioFx->InitMotions(library.jumpMotionLibrary->GetMotions(kind));
    motionForwardMoveFx->InitMotions(library.forwardMoveContainer->GetMotions(kind));
    motionSideMoveFx->InitMotions(library.sideMoveContainer->GetMotions(kind));
    motionBackMoveFx->InitMotions(library.backMoveContainer->GetMotions(kind));
    motionDashAudioFx->InitMotions(library.dashMotionLibrary->GetMotions(kind));
}

// Step goes first because it refreshes the surface, so the landing clips fit the ground just
// reached. If the actor is moving, a footstep sounds along with both landing sounds.
void StepAudioController::OnGrounded(bool grounded) {
    if (!grounded || !motionLandingAudioFx) return;
    Step();
    motionLandingAudioFx->PlayNext(true);
    motionLandingAudioFx2->PlayNext(true);
}

// A dash that is still sounding is left to finish, unlike jumps and landings, which call PlayNext
// each time.
void StepAudioController::OnDash() {
    if (motionDashAudioFx && !motionDashAudioFx->IsPlayingAny()) motionDashAudioFx->PlayNext(false);
}

void StepAudioController::OnJump() {
    if (motionJumpAudioFx) motionJumpAudioFx->PlayNext(true);
}

void StepAudioController::PlayAirJump() {
    if (motionDoubleJumpAudioFx) motionDoubleJumpAudioFx->PlayNext(true);
}

void StepAudioController::OnWalkModeSwitched(bool state) {
    if (!motionForwardMoveFx) return;
    for (MotionMoveAFx* motion :
         {motionLandingAudioFx2.get(), motionLandingAudioFx.get(), motionJumpAudioFx.get(), motionForwardMoveFx.get(),
          motionSideMoveFx.get(), motionBackMoveFx.get(), motionDashAudioFx.get()})
        motion->SwitchWalkMode(state);
}

// A player is null if SetUp never ran, so each is tested before it is told to give its audio
// player back.
void StepAudioController::WhenDestroyed() {
    OnGameEnded();
    if (sceneLoader) sceneLoader->OnScenesFinishedLoading.Remove(this, &StepAudioController::PrepareTerrain);
    for (const auto* motion :
         {&motionForwardMoveFx, &motionBackMoveFx, &motionSideMoveFx, &motionJumpAudioFx, &motionDoubleJumpAudioFx,
          &motionLandingAudioFx, &motionLandingAudioFx2, &motionDashAudioFx})
        if (*motion) (*motion)->Deactivate();
}

} // namespace Torvane
