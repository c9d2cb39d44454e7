#pragma once

#include "engine/physics/PhysicsListeners.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <string>
#include <vector>

namespace Torvane {

class Animator;
class DecalProjector;
class EffectBase;
class EffectReceiver;
class ParticleEmitter;
class SpawnableObject;
class SphereCollider;

// A particle system that a surface sizes by its diameter; the factors never shrink it below its defaults.
struct ParticleParamsStruct {
    Ref<ParticleEmitter> particle;
    float defaultShareRadius = 1, shareRadiusScaleFactor = 1;
    float defaultEmissionAmount = 1, emissionAmountScaleFactor = 1;

    void Describe(Fields& f);
};

struct DecalParamsStruct {
    Ref<DecalProjector> projector;

    void Describe(Fields& f);
};

struct MeshParamsStruct {
    Ref<Transform> mesh;

    void Describe(Fields& f);
};

// A circle on the ground, carried by a spell-created object, that puts its effects on whoever stands in it: the
// caster gets the positive ones, everyone else the negative ones. Leaving, or the circle's end, takes them off.
class SurfaceRadiusController : public Component, public TriggerListener {
public:
    bool onlyMasterClient = false;
    Ref<SpawnableObject> spawnableObject;
    Ref<SphereCollider> sphereCollider;
    Ref<Animator> animator;
    std::string destroyAnimationName = "end";
    RemoteSettableFloat diameter{"diameter", 1};
    RemoteSettableBool useOverlayEffects{"use_overlay_effects", true};
    RemoteSettableBool destroyPositiveEffectOnExit{"destroy_positive_effect_on_exit", true};
    RemoteSettableBool destroyNegativeEffectOnExit{"destroy_negative_effect_on_exit", true};
    std::vector<ParticleParamsStruct> particleSystems;
    std::vector<DecalParamsStruct> decals;
    std::vector<MeshParamsStruct> meshes;
    std::vector<Ref<EffectBase>> effectsPositive, effectsNegative;
    // In the order in which they came in, each once.
    std::vector<Ref<EffectReceiver>> hitTargets;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;

    virtual void Init();
    virtual void FindTargetsInArea(Vector3 position);
    virtual void ApplyEffectToTarget(Ref<EffectReceiver> target);
    virtual void RemoveEffectFromTarget(Ref<EffectReceiver> target);
    virtual void CastPositiveEffect(Ref<EffectReceiver> target);
    virtual void CastNegativeEffect(Ref<EffectReceiver> target);
    virtual void RemovePositiveEffect(Ref<EffectReceiver> target);
    virtual void RemoveNegativeEffect(Ref<EffectReceiver> target);
    // True while the area cannot act: nothing to hand out, or no source yet.
    virtual bool Check() const;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    virtual Routine WaitingInitializationImpactOwner();
    virtual Routine FadeAnimation(float delay);
    // The gate of an area that acts only on the room's master client.
    bool MayAct() const;
};

// A storm cloud's circle: the effects that it puts on others can read its centre, radius and remaining life.
class SurfaceRadiusLightning : public SurfaceRadiusController {
public:
    void CastNegativeEffect(Ref<EffectReceiver> target) override;
};

// Marks the collider of a surface, for whatever needs to tell one from the ground.
class SurfaceCollider : public Component {};

// The storm's show: the void on the ground at once, the strike after a while, the blast just after it.
class LightningRainAnimation : public Component {
public:
    RemoteSettableFloat delayBeforeDamage{"delayBeforeDamage", 1};
    Ref<Transform> lightning, explosion, voidzone;

    void Describe(Fields& f) override;

protected:
    void WhenStarted() override;

private:
    Routine Play();
};

} // namespace Torvane
