/*
 * Detaches chosen objects from an effect so that they outlive it for a set time. The variants all
 * move objects through EjectAll and differ in what triggers it and what happens around it: an
 * animation afterwards, particle loops stopped beforehand, or a second list ejected at the start.
 */
#include "vfx/utility/FxEjector.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "vfx/effects/VfxEffect.h"

namespace Torvane {

REGISTER(FxEjector);
REGISTER(FXEjectorAndDeadAnimation);
REGISTER(FxEjectorAndEnableLopping);
REGISTER(FxEjectorStart);

void FxEjector::Describe(Fields& f) {
    f("lifeTime", lifeTime);
    f("objectsToEject", objectsToEject);
}

// Eject is virtual, so calling through this pointer runs the subclass's override.
void FxEjector::DescribeOperations(Operations& op) { op("Eject", &FxEjector::Eject); }

void FxEjector::Eject() { EjectAll(objectsToEject, lifeTime); }

void FxEjector::EjectAll(const std::vector<Ref<Transform>>& objects, float seconds) {
    // The parent of this component's object, not of each ejected one, so deeply nested objects
    // land at the same level too.
    const Ref<SceneObject> beside = Host()->Parent();
    for (const Ref<Transform>& object : objects) {
        if (!object) continue;
        const Ref<SceneObject> ejected = object->Host();
        ejected->SetParent(beside, KeepPose::World);
        ejected->Destroy(seconds);
    }
}

void FXEjectorAndDeadAnimation::Eject() {
    // Comes first, so the objects have left this hierarchy before the animation starts on it.
    FxEjector::Eject();
    if (const Ref<Animator> animator = FindComponent<Animator>()) {
        // Lets the animator be kept disabled until this moment.
        animator->SetEnabled(true);
        animator->Play("dead");
    }
}

void FxEjectorAndEnableLopping::Describe(Fields& f) {
    FxEjector::Describe(f);
    f("effect", effect);
}

void FxEjectorAndEnableLopping::WhenStarted() {
    if (effect) effect->Destroyed.Add(this, &FxEjectorAndEnableLopping::OnEffectDestroyed);
}

void FxEjectorAndEnableLopping::WhenDestroyed() {
    if (effect) effect->Destroyed.Remove(this, &FxEjectorAndEnableLopping::OnEffectDestroyed);
}

void FxEjectorAndEnableLopping::OnEffectDestroyed(Ref<VfxEffect> destroyed) {
    // Ejected objects do not come back, so only the first end of the effect counts.
    destroyed->Destroyed.Remove(this, &FxEjectorAndEnableLopping::OnEffectDestroyed);
    Eject();
}

void FxEjectorAndEnableLopping::Eject() {
    // Has to precede the ejection: objects that have moved out are no longer children, and this
    // search would miss their emitters.
    for (const Ref<ParticleEmitter>& particles : FindAllInChildren<ParticleEmitter>(Inactive::Include))
        particles->settings.looping = false;
    FxEjector::Eject();
}

void FxEjectorStart::Describe(Fields& f) {
    FxEjector::Describe(f);
    f("lifeTimeStart", lifeTimeStart);
    f("objectsToEjectStart", objectsToEjectStart);
}

void FxEjectorStart::EjectStart() { EjectAll(objectsToEjectStart, lifeTimeStart); }

} // namespace Torvane
