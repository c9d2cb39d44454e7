/*
 * Manages what an actor's skinned meshes show and hides them or their shadow on request. A loaded
 * skin fills the renderer list and the starting materials, and the later calls edit lists of
 * extras, blockers or senders and then write the result to the renderers. Blockers win over
 * extras: while one is there, changes to the extras are remembered but not shown. Hiding goes by
 * sender, so several systems can hide the same actor without undoing each other. Beside this, a
 * hit effect is moved to the point of each damaging impact, and a renderer can be given its own
 * copies of one material.
 */
#include "visuals/actors/MeshController.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "match/MatchHubs.h"
#include "server/ServerMode.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxManager.h"
#include "visuals/skins/Skin.h"
#include "visuals/skins/SnapPoint.h"

#include <algorithm>

namespace Torvane {

REGISTER(ShadowController);
REGISTER(MeshController);
REGISTER(CloneMaterial);
REGISTER(HitEffectController);

namespace {

// Two null references do not match, so removing null erases nothing.
bool SameName(const Ref<Material>& a, const Ref<Material>& b) { return a && b && a->Id() == b->Id(); }

} // namespace

void ShadowController::Describe(Fields& f) { f("shadow", shadow); }
void MeshController::Describe(Fields& f) { f("shadow", shadow); }
void CloneMaterial::Describe(Fields& f) { f("mat", mat); }

// `visible` holds the senders that want the shadow off, once each. If A and B switch it off and A
// switches it on again, B is still listed and the shadow stays hidden.
void ShadowController::Enable(Ref<Object> sender, bool enable) {
    if (enable)
        std::erase(visible, sender);
    else if (std::ranges::find(visible, sender) == visible.end())
        visible.push_back(sender);
    if (shadow) shadow->SetEnabled(visible.empty());
}

void MeshController::WhenCreated() {
    if (const Ref<BaseController> controller = FindComponent<BaseController>())
        controller->onSkinLoaded.WaitEvent(this, &MeshController::OnSkinLoaded);
    if (const Ref<VfxManager> vfx = MatchVfx()) vfx->VfxSpawned.Add(this, &MeshController::OnVfxSpawned);
}

void MeshController::WhenDestroyed() {
    if (const Ref<BaseController> controller = FindComponent<BaseController>())
        controller->onSkinLoaded.StopWaitEvent(this, &MeshController::OnSkinLoaded);
    if (const Ref<VfxManager> vfx = MatchVfx()) vfx->VfxSpawned.Remove(this, &MeshController::OnVfxSpawned);
}

void MeshController::OnSkinLoaded(Ref<Skin> skin) {
    if (skin) InitSkin(*skin);
}

void MeshController::OnVfxSpawned(Ref<VfxEffect> effect) {
    // Only an effect hung directly on this object counts; one deeper in the hierarchy has another
    // parent and is left alone.
    const Ref<SceneObject> parent = effect->Host()->Parent();
    if (!parent || parent != Host()) return;
    const Ref<PlayerController> player = FindComponent<PlayerController>();
    if (!player || player->isVisible) return;
    for (const Ref<ParticleEmitter>& particles : effect->FindAllInChildren<ParticleEmitter>(Inactive::Include))
        particles->StopAndClear(Emitters::Alone);
}

// Index i means the same renderer in both lists, so they are cleared and filled together. Extras
// and blockers given to the earlier skin are dropped.
void MeshController::InitSkin(const Skin& skin) {
    meshRenderers.clear();
    startingMaterials.clear();
    for (const Ref<SkinnedMeshRenderer>& renderer : skin.Host()->FindAllInChildren<SkinnedMeshRenderer>()) {
        meshRenderers.push_back(renderer);
        startingMaterials.push_back(renderer->Materials());
    }
    // Cleared first, so that a skin without renderers or a first material does not keep the shader
    // of the one before.
    startingShader = nullptr;
    if (!meshRenderers.empty() && meshRenderers.front()->GetMaterial())
        startingShader = meshRenderers.front()->GetMaterial()->GetShader();
    currentMaterials.clear();
    blockerMaterials.clear();
}

// Builds each list afresh from the starting materials, so repeated calls do not pile extras up:
// two skin materials and one extra give three, however often this runs.
void MeshController::ApplyCurrent() {
    if (!blockerMaterials.empty()) return;
    for (size_t i = 0; i < meshRenderers.size(); ++i) {
        // A renderer that is gone is skipped but keeps its place, or the indices into
        // `startingMaterials` would shift.
        if (!meshRenderers[i]) continue;
        std::vector<Ref<Material>> materials = startingMaterials[i];
        materials.insert(materials.end(), currentMaterials.begin(), currentMaterials.end());
        meshRenderers[i]->SetMaterials(std::move(materials));
    }
}

void MeshController::ApplyBlockers() {
    for (const Ref<SkinnedMeshRenderer>& renderer : meshRenderers)
        if (renderer) renderer->SetMaterials(blockerMaterials);
}

void MeshController::AddMaterials(Ref<Material> material) {
    currentMaterials.push_back(material);
    ApplyCurrent();
}

void MeshController::AddMaterials(const std::vector<Ref<Material>>& materials) {
    currentMaterials.insert(currentMaterials.end(), materials.begin(), materials.end());
    ApplyCurrent();
}

void MeshController::RemoveMaterial(Ref<Material> material) {
    std::erase_if(currentMaterials, [&](const Ref<Material>& m) { return SameName(m, material); });
    ApplyCurrent();
}

void MeshController::SetBlockerMaterial(Ref<Material> material) {
    blockerMaterials.push_back(material);
    ApplyBlockers();
}

void MeshController::RemoveBlockerMaterial(Ref<Material> material) {
    std::erase_if(blockerMaterials, [&](const Ref<Material>& m) { return SameName(m, material); });
    // The last blocker to go brings back the skin's materials with whatever extras were added or
    // removed in the meantime.
    if (blockerMaterials.empty())
        ResetToCurrentMaterials();
    else
        ApplyBlockers();
}

void MeshController::ResetToCurrentMaterials() {
    blockerMaterials.clear();
    ApplyCurrent();
}

// The extras are taken off the renderers but stay in `currentMaterials`, so the next ApplyCurrent
// shows them again.
void MeshController::ResetToStartingMaterials() {
    blockerMaterials.clear();
    for (size_t i = 0; i < meshRenderers.size(); ++i)
        if (meshRenderers[i]) meshRenderers[i]->SetMaterials(startingMaterials[i]);
}

// Works on the materials the renderers carry now, which may include extras or blockers.
void MeshController::SetShader(Ref<Shader> shader) {
    for (const Ref<SkinnedMeshRenderer>& renderer : meshRenderers)
        if (renderer)
            for (const Ref<Material>& material : renderer->Materials())
                if (material) material->SetShader(shader);
}

void MeshController::ResetShader() { SetShader(startingShader); }

void MeshController::SetVisibility(Ref<Object> sender, bool turnOn) {
    // A sender is listed once however often it hides the actor, so a single call with `turnOn`
    // brings its request to an end.
    const bool hides = std::ranges::find(visibilityBlockers, sender) != visibilityBlockers.end();
    if (!turnOn) {
        if (hides) return;
        visibilityBlockers.push_back(sender);
        for (const Ref<SkinnedMeshRenderer>& renderer : meshRenderers)
            if (renderer) renderer->SetEnabled(false);
        if (shadow) shadow->Enable(sender, false);
        return;
    }
    if (!hides) return;
    std::erase(visibilityBlockers, sender);
    // The meshes return when the last sender lets go, while the shadow is told about each sender
    // because it keeps a list of its own.
    if (visibilityBlockers.empty())
        for (const Ref<SkinnedMeshRenderer>& renderer : meshRenderers)
            if (renderer) renderer->SetEnabled(true);
    if (shadow) shadow->Enable(sender, true);
}

void HitEffectController::Describe(Fields& f) { f("onHitVFXprefab", onHitVFXprefab); }

void HitEffectController::WhenStarted() {
    // Here `owner` and the effect stay null, so WhenDestroyed has nothing to remove.
    if (ServerMode::IsDedicatedServer()) return;
    owner = FindComponent<BaseController>();
    if (owner && owner->health) owner->health->ImpactReceived.Add(this, &HitEffectController::Health_ImpactReceived);
    if (onHitVFXprefab) {
        onHitVFXobject = Instantiate(onHitVFXprefab, Host());
        onHitVFXobject->SetActive(false);
    }
}

void HitEffectController::WhenDestroyed() {
    if (owner && owner->health) owner->health->ImpactReceived.Remove(this, &HitEffectController::Health_ImpactReceived);
}

void HitEffectController::Health_ImpactReceived(Ref<Health> target, const Impact& impact, float) {
    if (impact.IsHealImpact() || !onHitVFXobject) return;
    onHitVFXobject->SetActive(true);
    const Ref<Transform> visual = onHitVFXobject->GetTransform();
    // A contact point of exactly zero counts as none given, and the effect goes to the target's
    // centre instead.
    if (impact.contactPoint != Vector3()) {
        Log::Warning("Projectile hit! {0}", ToString(impact.contactPoint));
        // The effect is a child of this object, so the world point is turned into local space
        // first.
        visual->SetLocalPosition(GetTransform()->InverseTransformPoint(impact.contactPoint));
        return;
    }
    const Ref<SnapController> snaps = target ? target->FindComponent<SnapController>() : nullptr;
    const Ref<Transform> centre = snaps ? snaps->GetSpanPointTransform(SnapPointType::Center) : target->GetTransform();
    visual->SetLocalPosition(GetTransform()->InverseTransformPoint(centre->Position()));
}

void CloneMaterial::WhenCreated() {
    const Ref<Renderer> renderer = FindComponent<Renderer>();
    if (!renderer || !mat) return;
    // A renderer with three materials gets `mat` three times, and one with none still gets a
    // single slot. OwnMaterials has to follow, as it works on the list set here.
    renderer->SetMaterials(std::vector<Ref<Material>>(std::max<size_t>(renderer->Materials().size(), 1), mat));
    renderer->OwnMaterials();
}

} // namespace Torvane
