#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

#include <optional>
#include <vector>

namespace Torvane {

class Animator;
class AnimatorIK;
class EffectBase;
class EffectReceiver;
class Movement;
class PlayerAnimController;
class Skin;
enum class IkGoal;

// Plants a standing actor's feet on the ground below them, easing in when it stops and letting go at once when it
// moves. Inert until it is set up, and for a few seconds after.
class FootIKSmooth : public Component {
public:
    Ref<SceneObject> footLeftPosition, footRightPosition;
    Vector3 offsetFootRay, offset;
    LayerMask RayMask;
    float speedIk = 1, timeDelay = 5, maxDistance = 1.2f;
    bool IkActive = true;
    float WeightPositionRight = 1, WeightPositionLeft = 1, WeightRotationRight = 0;
    float workDelay = 3;

    void Describe(Fields& f) override;

    void SetUp();
    void Deploy();

    bool IsInitialized() const { return initialized; }
    bool CanUseIK() const { return canUseIK; }
    float LeftFootWeight() const { return leftFootWeight; }
    float RightFootWeight() const { return rightFootWeight; }
    float MaxDistance() const { return maxDistance; }
    // The effects that would keep the feet off the ground, while they last.
    const std::vector<Ref<EffectBase>>& FootIkList() const { return footIkList; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnIkPass(int layer);
    // How far the placed foot stands above its animated place (below it if negative); nothing over a gap.
    std::optional<float> PlaceFoot(IkGoal goal, const Ref<SceneObject>& foot, float target, float& weight,
                                   Vector3& ikPosition);
    void OnEffectAdded(Ref<EffectBase> effect);
    void OnEffectRemove(Ref<EffectBase> effect);
    Routine Track();

    Ref<Skin> skin;
    Ref<Animator> animator;
    Ref<AnimatorIK> animatorIk;
    Ref<Movement> movement;
    Ref<PlayerAnimController> playerAnimController;
    Ref<EffectReceiver> effectReceiver;
    RoutineHandle tracking;
    bool initialized = false, canUseIK = false;
    float leftFootWeight = 0, rightFootWeight = 0;
    Vector3 leftFootIkPosition, rightFootIkPosition;
    float originWeightLeftPosition = 1, originWeightRightPosition = 1, originMaxDistance = 1.2f;
    std::vector<Ref<EffectBase>> footIkList;
};

} // namespace Torvane
