#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class Animator;
class Camera;
class Health;
class Label;
class MotionClip;
class UiRect;

// One floating number over an actor: damage arcs off to the screen's right, sized and timed by its amount; a heal
// stays small over the point where it began. It removes itself.
class HitNumber : public Component {
public:
    static constexpr float ConstMinAnimationSpeed = 1.0f, ConstMaxAnimationSpeed = 2.0f;
    static constexpr float ConstMinRectScale = 0.5f, ConstMaxRectScale = 1.5f;
    static constexpr float ConstParabalaHeight = 1.0f;
    static constexpr float ConstHealRectScale = 0.5f;

    Ref<UiRect> rectTransform;
    Ref<Label> textMeshComponent;
    Ref<Animator> animatorComponent;
    // The damage clip, whose length sets the playback speed.
    Ref<MotionClip> mainAnimation;
    // The amount shown at the normal scale and lifetime.
    RemoteSettableFloat normalImpact{"normal_impact", 20};

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(Ref<Health> target, float impact, const std::string& message, bool isHealImpact);
    void DestroyHitNumber();
    bool IsActive() const { return isActive; }
    float LifeTime() const { return lifeTime; }

private:
    void Update() override;
    void CalculateScaleAndAnimationSpeed(float impact);

    Ref<Camera> cam;
    Vector3 startPosition, endPosition;
    float lifeTime = 1, leftLifeTime = 0;
    bool isActive = false, isHealImpact = false;
};

} // namespace Torvane
