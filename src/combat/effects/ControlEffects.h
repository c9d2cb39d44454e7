#pragma once

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectHolds.h"
#include "spells/blockers/SpellBlocker.h"
#include "spells/casting/SpellEnums.h"
#include "visuals/animation/AnimController.h"

namespace Torvane {

class Health;
class Material;
class MeshController;
class MovementController;
class SkinnedMeshRenderer;
class SpawnableObject;
class Spell;
class SpellController;

// No walking, jumping or casting while it lasts; what was being cast and may be interrupted stops.
class Stun : public EffectBase, public IAnimated {
public:
    EffectAnimationId effectAnimationId = EffectAnimationId::Stun;
    Ref<SpellController> spellController;
    Ref<MovementController> movementController;
    SpellBlockerId stunSpellBlocker = SpellBlockerId::Stun;
    MoveForceBlockerRef moveForceBlocker;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
    int GetAnimationId() const override { return int(effectAnimationId); }

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    CastBlockHold castHold;
    MoveBlockHold moveHold;
};

// No casting while it lasts.
class Silence : public EffectBase {
public:
    SpellBlockerId silenceSpellBlocker = SpellBlockerId::Silence;

    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

    Ref<SpellController> spellController;

private:
    CastBlockHold castHold;
};

// The silence of a lightning surface: it lasts while the actor stays on it, and no longer than the surface.
class SilenceLightningShot : public Silence {
public:
    Vector3 surfacePosition{0};
    float diameter = 0;
    bool isActive = false;

protected:
    void Activate() override;

private:
    void Update() override;
};

// Cleanses its caster, and silences and then tosses the enemies around.
class SpellBreakerEffect : public EffectBase {
public:
    RemoteSettableFloat radius{"radius", 5};
    Ref<EffectBase> tossEffect, silenceEffect, cleansingEffect;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
};

// Ends as soon as the actor starts preparing a spell, and may forbid casting meanwhile. The look is its visuals'.
class InvisibilityEffect : public EffectBase {
public:
    RemoteSettableBool blockSpellCast{"block_spell_cast", false};
    Ref<SpellController> spellController;
    SpellBlockerId spellBlocker = SpellBlockerId::Default;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override { return {DurationStat()}; }

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    void OnSpellEvent(Ref<Spell> spell, SpellEvent spellEvent);

    CastBlockHold castHold;
};

// The cover of a bush: it ends once the actor has walked out of it, or when the bush goes.
class InvisibleBushEffect : public EffectBase {
public:
    float deactivationDistance = 2;
    Vector3 originPosition{0};
    bool isActive = false;
    float time = 0;
    Ref<SpawnableObject> spawnableObject;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override { return {DurationStat()}; }

protected:
    void Activate() override;
    void Deactivate() override;

private:
    void Update() override;
    void OnBushGone(Ref<SpawnableObject> bush);
    void StopListening();
};

// Lets the local player see everyone else through walls: a material on every living player but the causer.
class XRayEffect : public EffectBase {
public:
    Ref<Material> xRayMaterial;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
    void Deactivate() override;

private:
    std::vector<Ref<MeshController>> marked;
};

// Hides the actor's skin from the moment it is made until it ends.
class DematerializtionEffect : public EffectBase {
public:
    std::vector<StatDescription> GetStatsDescriptions() const override { return {DurationStat()}; }

protected:
    void InitComponents() override;
    void Ended() override;

private:
    std::vector<Ref<SkinnedMeshRenderer>> hidden;
};

// Shortens every spell's cooldown and the respawn time for good; each further one shortens them again.
class EnrageEffect : public EffectBase {
public:
    RemoteSettableFloat cooldownDecreaseCoefficient{"cooldown_decrease_coefficient", 2};
    RemoteSettableFloat respawnDecreaseCoefficient{"respawn_decrease_coefficient", 2};

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }

protected:
    void Activate() override;
};

} // namespace Torvane
