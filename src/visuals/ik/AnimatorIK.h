#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Animator;

// How far each goal may follow its target, from 0 to 1: a skin's caps, or the weights of a standalone IK.
struct IkWeights {
    float leftFootWeightPosition = 1, leftFootWeightRotation = 1;
    float rightFootWeightPosition = 1, rightFootWeightRotation = 1;
    float leftHandWeightPosition = 1, leftHandWeightRotation = 1;
    float rightHandWeightPosition = 1, rightHandWeightRotation = 1;
    float lookAtWeight = 1;

    void Describe(Fields& f);
};

class IKLibrary : public Asset, public IkWeights {
public:
    void Describe(Fields& f) override { IkWeights::Describe(f); }
};

// The objects that a skin's hands and gaze reach for.
struct IkTransfornContainer {
    Ref<SceneObject> bodyObj, leftFootObj, rightFootObj, leftHandObj, rightHandObj, lookAtObj;

    void Describe(Fields& f);
};

// Eases the hand and body weights towards their targets, and keeps them within the library's caps.
class AnimatorIkWeightController {
public:
    static constexpr float Precision = 0.01f;

    float speedLerp = 5, zeroIkRange = 5, zeroBodyIkRange = 0.5f;
    bool disableHand = false, disableBody = false;

    explicit AnimatorIkWeightController(Ref<IKLibrary> ikLibrary = nullptr) : ikLibrary(ikLibrary) {}

    float LeftHandIkWeight() const { return leftHandIkWeight; }
    float RightHandIkWeight() const { return rightHandIkWeight; }
    float BodyIkWeight() const { return bodyIkWeight; }

    // One step of the frame's length towards the targets.
    void Calibrate(float left, float right, float body);
    // One step towards nothing, at the slower rates of a switched-off IK.
    void SetToZero();
    void Reload();

private:
    void Step(float left, float right, float body, float handRate, float bodyRate);

    Ref<IKLibrary> ikLibrary;
    float leftHandIkWeight = 0, rightHandIkWeight = 0, bodyIkWeight = 0;
};

// Bends a skin's hands towards their objects and turns its head and body to look at a point, with weights that
// ease in while it is active and out while it is not. Set up for the local player's view only.
class AnimatorIK : public Component {
public:
    Ref<Animator> animator;
    float headWeight = 0.6f;
    bool ikActive = false;
    float leftHandIkRange = 0, rightHandIkRange = 0, bodyIkRange = 0.3f;
    float ikClampWeight = 0.5f;

    void Describe(Fields& f) override;

    void SetUp(Ref<IKLibrary> library, const IkTransfornContainer& container);
    bool IsInitialized() const { return initialized; }
    const AnimatorIkWeightController& WeightController() const { return animatorIkWeightController; }

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void OnIkPass(int layer);
    Routine UpdateWeights();

    bool initialized = false, debugBlock = false;
    Ref<IKLibrary> ikLibrary;
    IkTransfornContainer ikTransfornContainer;
    AnimatorIkWeightController animatorIkWeightController;
    RoutineHandle weightRoutine;
};

} // namespace Torvane
