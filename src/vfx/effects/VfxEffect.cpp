#include "vfx/effects/VfxEffect.h"

#include "engine/content/Fields.h"
#include "engine/particles/ParticleEmitter.h"
#include "shell/BattleManager.h"
#include "vfx/effects/VfxManager.h"
#include "visuals/actors/MeshController.h"

namespace Torvane {

REGISTER(VfxEffect);
REGISTER(VfxEffectSyncParticle);
REGISTER(ReplacingVfxEffect);
REGISTER(VfxEffectRadiusApply);
REGISTER(DelayedShutdownVFX);

void VfxEffect::Describe(Fields& f) {
    f("lifetime", lifetime);
    f("defaultParentContainerType", defaultParentContainerType);
    f("libraryId", libraryId);
}

void VfxEffect::WhenCreated() {
    PoolableObject::WhenCreated();
    particleSystems = FindAllInChildren<ParticleEmitter>(Inactive::Include);
}

void VfxEffect::Enable() {
    PoolableObject::Enable();
    for (const Ref<ParticleEmitter>& particles : particleSystems)
        if (particles) particles->Play(Emitters::Alone);
}

void VfxEffect::Disable() {
    PoolableObject::Disable();
    for (const Ref<ParticleEmitter>& particles : particleSystems)
        if (particles) particles->StopAndClear(Emitters::Alone);
    GetTransform()->SetPosition({});
}

Ref<VfxManager> VfxEffect::GetVfxManager() const {
    return BattleManager::instance ? BattleManager::instance->vfxManager : nullptr;
}

void VfxEffect::Init(int instantiationId, const VfxInitiationData& data) {
    ++uses;
    initiationData = data;
    instanceId = instantiationId;
    isNetwork = data.isNetwork;
    isDependentLifetime = data.isDependentLifetime;
    if (data.HasInitiationPatameter(VfxParameterType::Lifetime))
        lifetime = data.GetInitiationFloat(VfxParameterType::Lifetime);
    if (lifetime >= 0) countdown = StartRoutine(CountDown());
    Initiated(this);
}

Routine VfxEffect::CountDown() {
    lifetimeLeft = lifetime;
    while (lifetimeLeft > 0) {
        lifetimeLeft -= Time::Delta();
        co_await NextFrame();
    }
    countdown = {};
    DestroyVfx();
}

void VfxEffect::DestroyVfx() {
    if (const Ref<VfxManager> manager = GetVfxManager()) manager->DestroyVfx(this);
}

void VfxEffect::HandleDestroyVfx() {
    StopRoutine(countdown);
    countdown = {};
    Destroyed(this);
}

void VfxEffectSyncParticle::Describe(Fields& f) {
    VfxEffect::Describe(f);
    f("particleSystem", particleSystem);
}

void VfxEffectSyncParticle::Init(int instantiationId, const VfxInitiationData& data) {
    VfxEffect::Init(instantiationId, data);
    if (particleSystem) particleSystem->settings.lifetime = lifetime;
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
    if (playerMesh) playerMesh->SetVisibility(this, state);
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

void VfxEffectRadiusApply::OnInitiate(Ref<VfxEffect> effect) {
    const VfxInitiationData& data = effect->InitiationData();
    if (!data.HasInitiationPatameter(VfxParameterType::Radius)) return;
    const float radius = data.GetInitiationFloat(VfxParameterType::Radius);
    const Ref<Transform> transform = effect->GetTransform();
    Vector3 scale = transform->LocalScale();
    if (applyToX) scale.x = radius;
    if (applyToY) scale.y = radius;
    if (applyToZ) scale.z = radius;
    transform->SetLocalScale(scale);
}

void DelayedShutdownVFX::Describe(Fields& f) { f("delayTime", delayTime); }

void DelayedShutdownVFX::WhenEnabled() {
    particleSystemComponent = FindComponent<ParticleEmitter>();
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
    lifetimeTimer.Update();
    delayTimer.Update();
}

} // namespace Torvane
