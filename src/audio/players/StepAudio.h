#pragma once

#include "audio/surfaces/TerrainSurfaces.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Torvane {

class AudioHumanoidLibrary;
class GroundMaterialChecker;
class MotionMoveAFx;
class MovementController;
class PlayerAnimController;
class SceneDynamicLoader;

// What the character's animations call at each footfall and dash.
class FootStepSoundController : public Component {
public:
    Event<> OnStep, OnStopStep, OnDash, OnDashEnded;

    void DescribeOperations(Operations& op) override;

    void Step() { OnStep(); }
    void StopStep() { OnStopStep(); }
    void Dash() { OnDash(); }
    void DashEnd() { OnDashEnded(); }
};

// Turns footfalls, jumps, landings, dashes and walk mode into sounds that suit the ground and the direction.
class StepAudioController : public Component {
public:
    Ref<FootStepSoundController> footStepController;

    StepAudioController();
    ~StepAudioController() override;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    // On a client, once the actor's skin is set up.
    void SetUp(Ref<MovementController> movementController, bool isLocal);
    void PlayAirJump();

    TextureSignature ActiveMat() const { return activeMat; }
    const std::string& MaterialName() const { return materialName; }
    bool IsSetUp() const { return bool(motionForwardMoveFx); }
    // For tests: forward, back, side, jump, air jump, landing, second landing, dash.
    MotionMoveAFx* Motion(int index) const;

private:
    void WhenDestroyed() override;
    void PrepareTerrain();
    void OnGameEnded();
    void Step();
    void ChooseSurface(const std::string& name);
    void LoadSurface(TextureSignature kind);
    void OnGrounded(bool grounded);
    void OnDash();
    void OnJump();
    void OnWalkModeSwitched(bool state);

    std::unique_ptr<MotionMoveAFx> motionForwardMoveFx, motionBackMoveFx, motionSideMoveFx;
    std::unique_ptr<MotionMoveAFx> motionJumpAudioFx, motionDoubleJumpAudioFx;
    std::unique_ptr<MotionMoveAFx> motionLandingAudioFx, motionLandingAudioFx2, motionDashAudioFx;
    Ref<TerrainDataLibrary> terrainDataLibrary;
    Ref<AudioHumanoidLibrary> audioHumanoidLibrary;
    Ref<MovementController> movementController;
    Vector2 velocityVector{0};
    TextureSignature activeMat = TextureSignature::Water;
    Ref<GroundMaterialChecker> groundMaterialChecker;
    Ref<PlayerAnimController> playerAnimController;
    Ref<Transform> playerTransform;
    Ref<SceneDynamicLoader> sceneLoader;
    float rayCastStepMaterialLength = 1;
    bool pass = false, stepsHeard = false;
    std::string materialName = "none";
};

} // namespace Torvane
