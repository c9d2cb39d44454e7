/*
 * Places a floating number on the screen by projecting a world point through the battle camera
 * every frame. Init picks the start point, the animation and, for damage, the size and lifetime.
 * Update then moves damage along a parabola and holds a heal at its start. DestroyHitNumber is
 * also registered as a named operation, because reaching the end of the arc does not remove the
 * number here.
 */
#include "ui/hud/health/HitNumber.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "engine/animation/MotionClip.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "foundation/helpers/Geometry.h"
#include "ui/hud/HudCamera.h"
#include "visuals/skins/SnapPointType.h"

namespace Torvane {

REGISTER(HitNumber);

void HitNumber::Describe(Fields& f) {
    f("rectTransform", rectTransform);
    f("textMeshComponent", textMeshComponent);
    f("animatorComponent", animatorComponent);
    f("mainAnimation", mainAnimation);
    f("normalImpact", normalImpact);
}

void HitNumber::DescribeOperations(Operations& op) { op("DestroyHitNumber", &HitNumber::DestroyHitNumber); }

void HitNumber::Init(Ref<Health> target, float impact, const std::string& message, bool isHeal) {
    isHealImpact = isHeal;
    cam = BattleCamera();
    if (textMeshComponent) textMeshComponent->SetText(message);
    Ref<Transform> anchor = target ? target->GetTransform() : GetTransform();
    Ref<EffectReceiver> receiver;
    if (target && target->TryGetActorComponent(receiver))
        if (const Ref<Transform> head = receiver->GetSpanPointTransform(SnapPointType::Head)) anchor = head;
    // The position is read once, so the number does not follow a target that moves on.
    startPosition = anchor->Position();
    if (isHealImpact) {
        GetTransform()->SetLocalScale(Vector3(ConstHealRectScale));
        if (animatorComponent) animatorComponent->Play("HealNumberAnimation");
    } else {
        endPosition = startPosition + (cam ? cam->GetTransform()->Right() : Vector3(1, 0, 0));
        CalculateScaleAndAnimationSpeed(impact);
        if (animatorComponent) animatorComponent->Play("HitNumberAnimation");
    }
    isActive = true;
    Update();
}

void HitNumber::CalculateScaleAndAnimationSpeed(float impact) {
    const float ratio = normalImpact.value != 0 ? std::abs(impact) / normalImpact.value : ConstMaxAnimationSpeed;
    lifeTime = Clamp(ratio, ConstMinAnimationSpeed, ConstMaxAnimationSpeed);
    if (animatorComponent && mainAnimation && mainAnimation->Length() > 0)
        animatorComponent->SetSpeed(mainAnimation->Length() / lifeTime);
    GetTransform()->SetLocalScale(GetTransform()->LocalScale() * Clamp(ratio, ConstMinRectScale, ConstMaxRectScale));
}

void HitNumber::Update() {
    if (!isActive || !cam) return;
    Vector3 world = startPosition;
    if (!isHealImpact) {
        world = Utils::Parabola3D(startPosition, endPosition, ConstParabalaHeight, leftLifeTime / lifeTime);
        // This counts time passed, from zero upwards, and not time left.
        leftLifeTime += Time::Delta();
    }
    const Vector3 screen = cam->WorldToScreenPoint(world);
    // A negative depth lies behind the camera, where the projected point has no sensible place on
    // the screen.
    if (screen.z < 0) return DestroyHitNumber();
    GetTransform()->SetPosition({screen.x, screen.y, 0});
}

void HitNumber::DestroyHitNumber() {
    isActive = false;
    Host()->Destroy();
}

} // namespace Torvane
