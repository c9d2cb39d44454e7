#pragma once

#include "engine/core/Event.h"
#include "engine/maths/Color.h"
#include "engine/particles/ParticleSettings.h"
#include "foundation/Timer.h"
#include "foundation/components/PoolableObject.h"
#include "shell/pools/ContainerType.h"
#include "vfx/effects/VfxInitiationData.h"
#include "vfx/materials/Rim.h"

#include <optional>
#include <vector>

namespace Torvane {

class Material;
class MeshController;
class MobileActorRimController;
class ParticleEmitter;
class PlayerController;
class VfxManager;

NAMED_ENUM(VfxEventType, uint8_t, Initiated, Destroyed);

// A pooled visual effect: it plays its particles while it is out of the pool, counts its own lifetime down and says
// when it begins and ends. The pool lends one instance to many effects in turn, so a holder of a handle compares
// `Uses()` with the count of the use it holds.
class VfxEffect : public PoolableObject, public IContainerRequirable {
public:
    // Seconds; below 0, no countdown. A lifetime parameter replaces it for good on this instance.
    float lifetime = -1;
    ContainerType defaultParentContainerType = ContainerType::Vfx;
    int libraryId = 0;

    int instanceId = 0;
    bool isNetwork = false;

    Event<Ref<VfxEffect>> Initiated, Destroyed;

    void Describe(Fields& f) override;

    void Enable() override;
    void Disable() override;
    ContainerType ParentContainerType() const override { return defaultParentContainerType; }

    virtual void Init(int instantiationId, const VfxInitiationData& initiationData);
    // Ends it, through the manager.
    virtual void DestroyVfx();
    // The manager's part of ending it.
    virtual void HandleDestroyVfx();

    bool IsDependentLifetime() const { return isDependentLifetime; }
    void SetDependentLifetime(bool value) { isDependentLifetime = value; }
    float LifetimeLeft() const { return lifetimeLeft; }
    void SetLifetimeLeft(float seconds) { lifetimeLeft = seconds; }
    const VfxInitiationData& InitiationData() const { return initiationData; }
    int Uses() const { return uses; }
    Ref<VfxManager> GetVfxManager() const;

protected:
    void WhenCreated() override;

private:
    Routine CountDown();

    bool isDependentLifetime = false;
    float lifetimeLeft = 0;
    VfxInitiationData initiationData;
    std::vector<Ref<ParticleEmitter>> particleSystems;
    RoutineHandle countdown;
    int uses = 0;
};

// Stretches the lives of its particles with the effect's lifetime: the template's particle lifetime is multiplied
// by the effect's, afresh at each use.
class VfxEffectSyncParticle : public VfxEffect {
public:
    void Describe(Fields& f) override;
    void Init(int instantiationId, const VfxInitiationData& initiationData) override;

private:
    Ref<ParticleEmitter> particleSystem;
    // The particle lifetime that the template gave, read at the first use.
    std::optional<RandomRange> templateLifetime;
};

// Gives the player it is attached to a rim of its own while it lives, as the sign of a respawn's grace; when it
// ends the player's own, ally or enemy rim comes back.
class InvulnerabilityRespawnVfxEffect : public VfxEffect {
public:
    Rim rim;

    void Describe(Fields& f) override;
    void Init(int instantiationId, const VfxInitiationData& initiationData) override;
    void HandleDestroyVfx() override;

private:
    Ref<PlayerController> playerController;
    Ref<MobileActorRimController> rimController;
};

// Hides the meshes and the shadow of the actor it is attached to while it lives; two of them on one actor hide it
// until both have ended.
class ReplacingVfxEffect : public VfxEffect {
public:
    void Init(int instantiationId, const VfxInitiationData& initiationData) override;
    void HandleDestroyVfx() override;
    void SwitchMeshes(bool state);

private:
    Ref<MeshController> playerMesh;
};

// Makes the player it belongs to invisible while it lives: a see-through blocker material, no shadow, no particles
// and no name. Without a player it ends at once.
class TransparencyVfxEffect : public VfxEffect {
public:
    Ref<Material> invisibleMaterials;

    void Describe(Fields& f) override;
    void Init(int instantiationId, const VfxInitiationData& initiationData) override;
    void HandleDestroyVfx() override;
    void SetTransparency(bool isTransparency);
    void SetPlayerVisibility(bool state);

private:
    bool isActive = false;
    Ref<PlayerController> playerController;
};

// Puts a radius parameter into the chosen axes of the effect's scale.
class VfxEffectRadiusApply : public Component {
public:
    Ref<VfxEffect> vfxEffect;
    bool applyToX = false, applyToY = false, applyToZ = false;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnInitiate(Ref<VfxEffect> effect);
};

// Makes the copy on the client whose own player carries the effect local and short: it ends in the next frame and
// tells the others nothing; the other peers' copies live their whole lifetime.
class VfxEffectIgnoreLocalClient : public Component {
public:
    Ref<VfxEffect> vfxEffect;

    void Describe(Fields& f) override;
    void Init(Ref<VfxEffect> currentVfx);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// Colours its particles by whether the effect's parent is an ally of the local player.
class VfxIsAllyColor : public Component {
public:
    Ref<VfxEffect> vfxEffect;
    Ref<ParticleEmitter> particleSystem;
    Color allyColor, enemyColor;

    void Describe(Fields& f) override;
    void Init(Ref<VfxEffect> currentVfx);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// Plays its particles a while after each activation, and deactivates its object when they are done.
class DelayedShutdownVFX : public Component {
public:
    float delayTime = 0;

    void Describe(Fields& f) override;

private:
    void WhenEnabled() override;
    void Update() override;

    Ref<ParticleEmitter> particleSystemComponent;
    Timer lifetimeTimer, delayTimer;
};

} // namespace Torvane
