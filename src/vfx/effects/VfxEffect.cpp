/*
 * Runs pooled visual effects from Init to their end, with variants that alter the player or mesh
 * they hang on. Init stores the data, starts the countdown and raises Initiated; the end goes
 * through the manager to HandleDestroyVfx, which raises Destroyed. Variants call the base Init
 * before their own work, and undo that work before calling the base HandleDestroyVfx. Helper
 * components subscribe to Initiated to adjust scale, colour or lifetime at each use. Since
 * instances are reused, whatever depends on the parent or the data is worked out again in Init.
 */
#include "vfx/effects/VfxEffect.h"

#include "actors/boost/BoostController.h"
#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/materials/Material.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadMember.h"
#include "vfx/effects/VfxManager.h"
#include "vfx/materials/MobileActorRimController.h"
#include "visuals/actors/MeshController.h"

namespace Torvane {

REGISTER(VfxEffect);
REGISTER(VfxEffectSyncParticle);
REGISTER(InvulnerabilityRespawnVfxEffect);
REGISTER(ReplacingVfxEffect);
REGISTER(TransparencyVfxEffect);
REGISTER(VfxEffectRadiusApply);
REGISTER(VfxEffectIgnoreLocalClient);
REGISTER(VfxIsAllyColor);
REGISTER(DelayedShutdownVFX);

namespace {

// The player that an effect is attached to, or that it holds.
Ref<PlayerController> PlayerOf(const Component& effect) {
    // A player above wins; one below is looked for only when there is none.
    const Ref<PlayerController> above = effect.FindInParents<PlayerController>();
    return above ? above : effect.FindInChildren<PlayerController>();
}

} // namespace

void VfxEffect::Describe(Fields& f) {
    f("lifetime", lifetime);
    f("defaultParentContainerType", defaultParentContainerType);
    f("libraryId", libraryId);
}

void VfxEffect::WhenCreated() {
    PoolableObject::WhenCreated();
    // Gathered once, nested and inactive emitters included. That is why Enable and Disable address
    // each one alone: the list already reaches the children.
    particleSystems = FindAllInChildren<ParticleEmitter>(Inactive::Include);
}

void VfxEffect::Enable() {
    PoolableObject::Enable();
    for (const Ref<ParticleEmitter>& particles : particleSystems)
        if (particles) particles->Play(Emitters::Alone);
}

void VfxEffect::Disable() {
    PoolableObject::Disable();
    // Clearing as well as stopping keeps particles of this use from showing in the next.
    for (const Ref<ParticleEmitter>& particles : particleSystems)
        if (particles) particles->StopAndClear(Emitters::Alone);
    GetTransform()->SetPosition({});
}

Ref<VfxManager> VfxEffect::GetVfxManager() const { return MatchVfx(); }

void VfxEffect::Init(int instantiationId, const VfxInitiationData& data) {
    // Counted before Initiated is raised, so listeners already see the number of the new use.
    ++uses;
    initiationData = data;
    instanceId = instantiationId;
    isNetwork = data.isNetwork;
    isDependentLifetime = data.isDependentLifetime;
    if (data.HasInitiationPatameter(VfxParameterType::Lifetime))
        lifetime = data.GetInitiationFloat(VfxParameterType::Lifetime);
    if (lifetime >= 0) countdown = StartRoutine(CountDown());
    // Raised last because listeners read the stored data and may shorten the countdown through
    // SetLifetimeLeft. A variant's own Init work comes after these listeners have run.
    Initiated(this);
}

Routine VfxEffect::CountDown() {
    lifetimeLeft = lifetime;
    // The time left is a member read again each frame, so a value set from outside takes effect at
    // the next check.
    while (lifetimeLeft > 0) {
        lifetimeLeft -= Time::Delta();
        co_await NextFrame();
    }
    // Dropped before the end is requested, because HandleDestroyVfx stops whatever routine the
    // handle holds, and that would be this one while it is still running.
    countdown = {};
    DestroyVfx();
}

void VfxEffect::DestroyVfx() {
    if (const Ref<VfxManager> manager = GetVfxManager()) manager->DestroyVfx(this);
}

void VfxEffect::HandleDestroyVfx() {
    // An effect ended early still has its countdown running; left alone, it would go on to end the
    // instance's next use.
    StopRoutine(countdown);
    countdown = {};
    Destroyed(this);
}

void VfxEffectSyncParticle::Describe(Fields& f) {
    VfxEffect::Describe(f);
    f("particleSystem", particleSystem);
}

void VfxEffectSyncParticle::Init(int instantiationId, const VfxInitiationData& data) {
    // Must come first: it may replace `lifetime`, which the scaling below uses.
    VfxEffect::Init(instantiationId, data);
    if (!particleSystem) return;
    RandomRange& particleLifetime = particleSystem->settings.lifetime;
    // Saved once, because the next line overwrites the emitter's own setting. With a template of 1
    // to 2, a use of 3 seconds gives 3 to 6 and a following use of 2 gives 2 to 4; scaling the
    // current setting would compound to 6 to 12.
    if (!templateLifetime) templateLifetime = particleLifetime;
    particleLifetime = RandomRange(templateLifetime->min * lifetime, templateLifetime->max * lifetime);
}

void InvulnerabilityRespawnVfxEffect::Describe(Fields& f) {
    VfxEffect::Describe(f);
    f("rim", rim);
}

void InvulnerabilityRespawnVfxEffect::Init(int instantiationId, const VfxInitiationData& data) {
    VfxEffect::Init(instantiationId, data);
    // Looked up at each use, since the pooled instance may now hang on another player.
    playerController = PlayerOf(*this);
    rimController = playerController ? playerController->FindComponent<MobileActorRimController>() : nullptr;
    if (rimController) rimController->SetRim(rim);
}

void InvulnerabilityRespawnVfxEffect::HandleDestroyVfx() {
    if (rimController) rimController->ResetRim();
    VfxEffect::HandleDestroyVfx();
}

void ReplacingVfxEffect::Init(int instantiationId, const VfxInitiationData& data) {
    VfxEffect::Init(instantiationId, data);
    playerMesh = FindInParents<MeshController>();
    SwitchMeshes(false);
}

void ReplacingVfxEffect::HandleDestroyVfx() {
    SwitchMeshes(true);
    VfxEffect::HandleDestroyVfx();
}

void ReplacingVfxEffect::SwitchMeshes(bool state) {
    // Passes itself along with the state, so the mesh controller can tell apart several effects
    // hiding the same mesh.
    if (playerMesh) playerMesh->SetVisibility(this, state);
}

void TransparencyVfxEffect::Describe(Fields& f) {
    VfxEffect::Describe(f);
    f("invisibleMaterials", invisibleMaterials);
}

void TransparencyVfxEffect::Init(int instantiationId, const VfxInitiationData& data) {
    VfxEffect::Init(instantiationId, data);
    playerController = PlayerOf(*this);
    // SetTransparency is not reached in this case, so there is nothing for HandleDestroyVfx to
    // undo.
    if (!playerController) return DestroyVfx();
    SetTransparency(true);
}

void TransparencyVfxEffect::HandleDestroyVfx() {
    if (playerController) SetTransparency(false);
    VfxEffect::HandleDestroyVfx();
}

void TransparencyVfxEffect::SetTransparency(bool isTransparency) {
    // Repeating the current state does nothing, which keeps each blocker material and shadow
    // change paired with exactly one reversal.
    if (isTransparency == isActive) return;
    // A player without a mesh controller skips the material and shadow steps but still goes
    // through SetPlayerVisibility.
    const Ref<MeshController> mesh = playerController ? playerController->meshController : nullptr;
    if (isTransparency) {
        if (mesh) mesh->SetBlockerMaterial(invisibleMaterials);
        if (mesh && mesh->shadow) mesh->shadow->Enable(this, false);
    } else {
        if (mesh) mesh->RemoveBlockerMaterial(invisibleMaterials);
        if (mesh && mesh->shadow) mesh->shadow->Enable(this, true);
    }
    isActive = isTransparency;
    SetPlayerVisibility(!isTransparency);
}

void TransparencyVfxEffect::SetPlayerVisibility(bool state) {
    if (!playerController) return;
    // Searched at each call, so emitters that joined the player since the last one are covered
    // too.
    for (const Ref<ParticleEmitter>& particles :
         playerController->FindAllInChildren<ParticleEmitter>(Inactive::Include))
        if (state)
            particles->Play(Emitters::Alone);
        else
            particles->StopAndClear(Emitters::Alone);
    if (playerController->worldCanvas) playerController->worldCanvas->SetActive(state);
    playerController->isVisible = state;
    if (playerController->boostController) playerController->boostController->ViewState(state);
}

void VfxEffectRadiusApply::Describe(Fields& f) {
    f("vfxEffect", vfxEffect);
    f("applyToX", applyToX);
    f("applyToY", applyToY);
    f("applyToZ", applyToZ);
}

void VfxEffectRadiusApply::WhenCreated() {
    if (vfxEffect) vfxEffect->Initiated.Add(this, &VfxEffectRadiusApply::OnInitiate);
}

void VfxEffectRadiusApply::WhenDestroyed() {
    if (vfxEffect) vfxEffect->Initiated.Remove(this, &VfxEffectRadiusApply::OnInitiate);
}

void VfxEffectRadiusApply::OnInitiate(Ref<VfxEffect> effect) {
    const VfxInitiationData& data = effect->InitiationData();
    if (!data.HasInitiationPatameter(VfxParameterType::Radius)) return;
    const float radius = data.GetInitiationFloat(VfxParameterType::Radius);
    const Ref<Transform> transform = effect->GetTransform();
    // Starts from the present scale so that unchosen axes keep their value. The radius replaces an
    // axis and does not multiply it: a scale of (1, 1, 1) with radius 5 on x and z becomes (5, 1,
    // 5).
    Vector3 scale = transform->LocalScale();
    if (applyToX) scale.x = radius;
    if (applyToY) scale.y = radius;
    if (applyToZ) scale.z = radius;
    transform->SetLocalScale(scale);
}

void VfxEffectIgnoreLocalClient::Describe(Fields& f) { f("vfxEffect", vfxEffect); }

void VfxEffectIgnoreLocalClient::WhenCreated() {
    if (vfxEffect) vfxEffect->Initiated.Add(this, &VfxEffectIgnoreLocalClient::Init);
}

void VfxEffectIgnoreLocalClient::WhenDestroyed() {
    if (vfxEffect) vfxEffect->Initiated.Remove(this, &VfxEffectIgnoreLocalClient::Init);
}

void VfxEffectIgnoreLocalClient::Init(Ref<VfxEffect> currentVfx) {
    const Ref<PlayerController> local = MatchLocalPlayer();
    // Goes on only when the effect's parent is the local player; with no local player yet, the
    // effect is left alone.
    if (!local || local->NetId() != currentVfx->InitiationData().parentNetId) return;
    currentVfx->isNetwork = false;
    // Leaves the ending to the countdown. Ending it here would happen inside the base Init, and a
    // variant's remaining Init work would then run on an effect already over.
    currentVfx->SetLifetimeLeft(0);
}

void VfxIsAllyColor::Describe(Fields& f) {
    f("vfxEffect", vfxEffect);
    f("particleSystem", particleSystem);
}

void VfxIsAllyColor::WhenCreated() {
    if (vfxEffect) vfxEffect->Initiated.Add(this, &VfxIsAllyColor::Init);
}

void VfxIsAllyColor::WhenDestroyed() {
    if (vfxEffect) vfxEffect->Initiated.Remove(this, &VfxIsAllyColor::Init);
}

void VfxIsAllyColor::Init(Ref<VfxEffect> currentVfx) {
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (!currentVfx || !particleSystem || !local) return;
    // Both colours are set again at each use, so values given to these fields beforehand do not
    // last. Text that fails to parse falls back to the plain blue or red.
    allyColor = ParseColor("#1c5fcc").value_or(Colors::Blue);
    enemyColor = ParseColor("#e2280b").value_or(Colors::Red);
    const bool ally = SquadUtility::IsAlly(*local, currentVfx->InitiationData().parentNetId);
    particleSystem->settings.color = ally ? allyColor : enemyColor;
}

void DelayedShutdownVFX::Describe(Fields& f) { f("delayTime", delayTime); }

// Each activation builds both timers anew, and the delay timer starts the other. With a delay of
// 0.5 and an emitter duration of 2, particles start at about 0.5 seconds and the object is
// deactivated at about 2.5.
void DelayedShutdownVFX::WhenEnabled() {
    particleSystemComponent = FindComponent<ParticleEmitter>();
    // Without an emitter the duration is 0, so the object goes soon after the delay.
    const float duration = particleSystemComponent ? particleSystemComponent->settings.duration : 0;
    lifetimeTimer = Timer(duration, [this] { Host()->SetActive(false); });
    delayTimer = Timer(delayTime, [this] {
        lifetimeTimer.SetEnabled(true);
        if (particleSystemComponent) particleSystemComponent->Play();
        delayTimer.SetEnabled(false);
    });
    delayTimer.SetEnabled(true);
}

void DelayedShutdownVFX::Update() {
    // Updated before the delay timer, so the frame in which the delay runs out does not also count
    // against the particles' time.
    lifetimeTimer.Update();
    delayTimer.Update();
}

} // namespace Torvane
