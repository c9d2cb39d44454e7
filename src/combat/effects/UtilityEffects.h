#pragma once

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectHolds.h"
#include "spells/blockers/SpellBlocker.h"
#include "spells/casting/SpellEnums.h"
#include "visuals/skins/SnapPointType.h"

namespace Torvane {

class BaseAimController;
class Charge;
class Health;
class PlayerSpellController;
class Runeweave;
class Spell;
struct SpellSlot;
class SpawnableObject;
class SpellController;
class TargetDetectorModule;

// Ends every harmful effect on the actor, and leaves the others.
class CleansingEffect : public EffectBase {
public:
    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }

protected:
    void Activate() override;
};

// Passes its effects on to everyone that its causer may reach around the actor.
class AreaCastEffect : public EffectBase {
public:
    RemoteSettableFloat radius{"radius", 10};
    RemoteSettableFloat levelRadius{"level_radius", 0};
    std::vector<Ref<EffectBase>> effects;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;

private:
    float leveledRadius = 0;
};

// Puts another spell into the auto-attack slot for a number of casts or a while, then gives the old one back.
class AutoAttackBuffEffect : public EffectBase {
public:
    Ref<Spell> spellToCast;
    RemoteSettableInt numberOfUses{"number_of_uses", 1};
    int usesLimit = 1;
    int usedCount = 0;
    ImpactDataId oldImpactDataId = ImpactDataId::Environment;
    int oldSpellLevel = -1;
    bool isSpellSlotNotEmpty = false;
    Ref<PlayerSpellController> spellController;
    Ref<Runeweave> runeweave;

    void Describe(Fields& f) override;
    // The reach of the spell's shot and what the shot does on a hit, then how long the swap lasts.
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;
    void OnMerge(EffectBase& existing) override;

private:
    void OnSpellEvent(Ref<Spell> spell, SpellEvent spellEvent);
    Shared<SpellSlot> Slot() const;

    bool listening = false;
};

// Adds charge to the first spell in the actor's slots whose charge items may fill.
class ChargeApplyEffect : public EffectBase {
public:
    RemoteSettableFloat value{"charge_value", 25};
    // The meter that it filled, if any.
    Ref<Charge> chargeComponent;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }

protected:
    void Activate() override;
};

// Hands its effects to whoever the detector beside it finds.
class EffectsApplyEffect : public EffectBase {
public:
    std::vector<Ref<EffectBase>> effectPrefabs;
    Ref<TargetDetectorModule> targetDetectorModule;

    void Describe(Fields& f) override;
    void OnValidate() override;
    std::vector<StatDescription> GetStatsDescriptions() const override { return {DurationStat()}; }

protected:
    void Activate() override;
};

// Holds an object in front of the actor while it lasts, turned the way the actor aims; the object's death ends it.
class SpawnableObjectHolderEffect : public EffectBase {
public:
    SpellBlockerId spellBlockerId = SpellBlockerId::Default;
    Ref<SpawnableObject> spawnableObjectPrefab;
    SnapPointType snapPoint = SnapPointType::Head;
    Vector3 offset{0, 0, 2};
    Ref<SpawnableObject> spawnableObject;
    Ref<Transform> snapPointTransform;
    Ref<Health> spawnableObjectHealth;
    Ref<BaseAimController> aimController;
    Ref<SpellController> spellController;
    bool transferLifeTime = false;
    bool ignoreSpellBlockers = false;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override { return {DurationStat()}; }

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    void LateUpdate() override;
    Vector3 LookDirection() const;

    CastBlockHold castHold;
};

// Leaves its objects behind at the causer's feet.
class VampiricGhostEffect : public EffectBase {
public:
    std::vector<Ref<SpawnableObject>> objectsToSpawn;
    Vector3 offset{0};

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }

protected:
    void Activate() override;
};

} // namespace Torvane
