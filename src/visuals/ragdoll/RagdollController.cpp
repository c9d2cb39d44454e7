/*
 * Switches a skin between animation and physics as its actor dies and comes back. The bones are
 * frozen at creation, and the skin's init event then leads to SetUp, which finds the actor's parts
 * and subscribes to its health. A death freezes the actor's own body, frees the bones, throws the
 * pelvis and starts the dissolve routine, which ends by hiding the mesh and deactivating the host.
 * A resurrection stops that routine at whatever point it has reached and undoes its effects.
 * RagdollLibrary separately picks a ragdoll by skin type.
 */
#include "visuals/ragdoll/RagdollController.h"

#include "actors/BaseController.h"
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/dynamics/RigidBody.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "vfx/materials/Instancers.h"
#include "visuals/actors/MeshController.h"
#include "visuals/skins/Skin.h"

#include <algorithm>

namespace Torvane {

REGISTER(RagdollController);
REGISTER(RagDollBehaviour);
REGISTER(RagdollLibrary);

void RagdollController::RagdollPair::Describe(Fields& f) {
    f("rigidbody", rigidbody);
    f("collider", collider);
}

void RagdollController::Describe(Fields& f) {
    f("pelvis", pelvis);
    f("leftHips", leftHips);
    f("leftKnee", leftKnee);
    f("rightHips", rightHips);
    f("rightKnee", rightKnee);
    f("leftArm", leftArm);
    f("leftElbow", leftElbow);
    f("rigthArm", rigthArm);
    f("rightElbow", rightElbow);
    f("spine", spine);
    f("head", head);
    f("collider", collider);
    f("force", force);
    f("dissolve", dissolve);
    f("dissolveCharacterMaterial", dissolveCharacterMaterial);
    f("dissolveDelay", dissolveDelay);
    f("dissolveDuration", dissolveDuration);
    f("dissolveCurve", dissolveCurve);
}

void RagdollController::WhenCreated() {
    // The array copies the references in the named fields, so it has to be filled before the bones
    // are first frozen below, and a later change to a field does not reach it.
    ragdollPairs = {pelvis,    leftHips, leftKnee,   rightHips, rightKnee, leftArm,
                    leftElbow, rigthArm, rightElbow, spine,     head};
    SetBonesSimulated(false);
    animator = FindComponent<Animator>();
    skin = FindComponent<Skin>();
    if (skin) skin->onInit.WaitEvent(this, &RagdollController::SetUp);
}

// Waits for the skin's init because the controller is assigned to the skin before that event
// fires.
void RagdollController::SetUp() {
    skin->onInit.StopWaitEvent(this, &RagdollController::SetUp);
    rigidbody = FindInParents<RigidBody>();
    characterController = FindInParents<CapsuleMover>();
    const Ref<BaseController> controller = skin->controller;
    if (!controller) return;
    health = controller->health;
    if (health) {
        health->Died.Add(this, &RagdollController::OnDied);
        health->Resurrected.Add(this, &RagdollController::OnResurrected);
    }
    meshController =
        controller->meshController ? controller->meshController : controller->FindComponent<MeshController>();
}

void RagdollController::WhenDestroyed() {
    if (skin) skin->onInit.StopWaitEvent(this, &RagdollController::SetUp);
    if (!health) return;
    health->Died.Remove(this, &RagdollController::OnDied);
    health->Resurrected.Remove(this, &RagdollController::OnResurrected);
}

// A bone is either driven by the animation, kinematic with its collider off, or by physics with
// its collider on; the two switches move together.
void RagdollController::SetBonesSimulated(bool simulated) {
    for (const RagdollPair& bone : ragdollPairs) {
        if (bone.rigidbody) bone.rigidbody->SetKinematic(!simulated);
        if (bone.collider) bone.collider->SetEnabled(simulated);
    }
}

void RagdollController::OnDied(Ref<Health> target, ImpactSourceRef killer) {
    // The state is checked again, so a notice that no longer matches the target's health changes
    // nothing.
    if (!target || target->HealthState() != HealthStateType::Dead) return;
    // The actor's own body holds still before the bones let go.
    if (rigidbody) rigidbody->SetKinematic(true);
    if (collider) collider->SetEnabled(false);
    if (characterController) characterController->SetEnabled(false);
    // An animator left running would go on posing the bones that physics is about to move.
    if (animator) animator->SetEnabled(false);
    SetBonesSimulated(true);

    // Thrown away from the killer and up; without a killer there is nothing to throw it from.
    const Ref<ActorEntity> killerActor = killer && killer->impactOwner ? killer->impactOwner->Actor() : nullptr;
    if (killerActor && pelvis.rigidbody) {
        // With the killer at the origin, the actor at (3, 0, 4) and a force of 250, the direction
        // is (0.6, 0, 0.8) and the impulse (150, 250, 200). If both stand at the same point the
        // direction stays zero, which avoids normalizing a zero vector, and the throw goes
        // straight up.
        const Vector3 away = GetTransform()->Position() - killerActor->GetTransform()->Position();
        const Vector3 direction = Magnitude(away) > 0 ? Normalized(away) : Vector3();
        pelvis.rigidbody->AddImpulse(direction * force + Directions::Up * force);
    }
    StopRoutine(dissolveRoutine);
    dissolveRoutine = StartRoutine(Dissolve());
}

// Waits, swaps in the dissolve material, runs the curve from 0 to 1, then hides the body and gives
// its materials back.
Routine RagdollController::Dissolve() {
    for (float left = dissolveDelay; left > 0; left -= Time::Delta()) co_await NextFrame();
    if (meshController && dissolveCharacterMaterial) meshController->SetBlockerMaterial(dissolveCharacterMaterial);
    if (dissolve) dissolve->SetValue(dissolveCurve.Evaluate(0));
    CastShadows(false);
    for (float remaining = dissolveDuration; remaining > 0;) {
        co_await NextFrame();
        remaining -= Time::Delta();
        // With a duration of 0.5 and 0.2 left, the curve is read at 1 - 0.4 = 0.6. The clamp stops
        // a long last frame from passing 1, and a zero duration skips the loop, so nothing is
        // divided by it.
        if (dissolve) dissolve->SetValue(dissolveCurve.Evaluate(1 - std::max(remaining, 0.f) / dissolveDuration));
    }
    if (dissolve) dissolve->SetValue(dissolveCurve.Evaluate(1));
    if (meshController) {
        // Hidden before the materials are reset, or the dissolved body would appear whole again.
        meshController->SetVisibility(Ref<Object>(this), false);
        meshController->ResetToStartingMaterials();
    }
    CastShadows(true);
    // Cleared before the host goes inactive, so IsDissolving reports false once the body is gone.
    dissolveRoutine = {};
    Host()->SetActive(false);
}

void RagdollController::CastShadows(bool cast) {
    if (!cast) {
        // Renderers already off are not recorded, so restoring does not turn them on, and a second
        // call cannot overwrite a saved mode with Off.
        for (const Ref<SkinnedMeshRenderer>& renderer : FindAllInChildren<SkinnedMeshRenderer>(Inactive::Include))
            if (renderer->castShadows != ShadowCasting::Off) {
                shadowCasters.emplace_back(renderer, renderer->castShadows);
                renderer->castShadows = ShadowCasting::Off;
            }
        return;
    }
    // A renderer may have been destroyed since it was recorded. Clearing the list makes a further
    // restore do nothing.
    for (const auto& [renderer, casting] : shadowCasters)
        if (renderer) renderer->castShadows = casting;
    shadowCasters.clear();
}

void RagdollController::OnResurrected(Ref<Health> target, ImpactSourceRef) {
    if (!target || target->HealthState() != HealthStateType::Alive) return;
    // Stopped first, or the routine could still hide the mesh and deactivate the host after the
    // revival.
    StopRoutine(dissolveRoutine);
    dissolveRoutine = {};
    SetBonesSimulated(false);
    if (rigidbody) rigidbody->SetKinematic(false);
    if (collider) collider->SetEnabled(true);
    if (characterController) characterController->SetEnabled(true);
    Host()->SetActive(true);
    // A dissolve that was under way leaves neither its material nor its amount behind.
    if (meshController && dissolveCharacterMaterial) meshController->RemoveBlockerMaterial(dissolveCharacterMaterial);
    if (dissolve) dissolve->SetValue(0);
    CastShadows(true);
    // Uses the same key as the hiding in Dissolve, so it answers that request.
    if (meshController) meshController->SetVisibility(Ref<Object>(this), true);
    if (animator) animator->SetEnabled(true);
}

void RagDollBehaviour::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("delay", delay);
}

void RagdollLibrary::RagdollPreset::Describe(Fields& f) {
    f("skinType", skinType);
    f("ragDoll", ragDoll);
}

void RagdollLibrary::Describe(Fields& f) { f("ragdollPresets", ragdollPresets); }

// The earliest preset of a type wins. A matching preset with no ragdoll assigned gives null, not
// the first preset's.
Ref<RagDollBehaviour> RagdollLibrary::GetRagdollBySkinType(SkinType type) const {
    for (const RagdollPreset& preset : ragdollPresets)
        if (preset.skinType == type) return preset.ragDoll;
    return ragdollPresets.empty() ? nullptr : ragdollPresets.front().ragDoll;
}

} // namespace Torvane
