#pragma once

#include "actors/movement/MoveForce.h"
#include "combat/impacts/IImpactDataProvider.h"
#include "engine/maths/Vector.h"
#include "foundation/GameEvent.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "spells/blockers/SpellBlocker.h"
#include "spells/casting/SpellStateMachine.h"
#include "visuals/skins/SnapPointType.h"

#include <vector>

namespace Torvane {

class ActorEntity;
class Execution;
class Preparation;
class Readiness;
class Reload;
class SpellStatsInfo;
class Transform;

// A castable spell: one object under its caster, with its four stage tasks beside it and the optional parts that hang
// on their events. It casts only on the peer that owns the caster.
class Spell : public NetworkBehaviour, public IImpactDataProvider {
public:
    GameEvent<Ref<Spell>> onInitiated;
    Event<SpellEvent> OnSpellEvent;
    Event<> OnUpgrade;

    ImpactDataId impactDataId = ImpactDataId::Environment;
    std::vector<SpellBlockerId> spellBlockersToIgnore;
    RemoteSettableInt spellType{"spell_type", 1};
    RemoteSettableBool isSpawnable{"is_spawnable", true};
    RemoteSettableBool isBanned{"is_banned", false};
    RemoteSettableBool interruptible{"interruptible", true};
    RemoteSettableInt priorityLevel{"priority_level", 2};
    RemoteSettableBool canMoveOnCast{"can_move_on_cast", true};
    RemoteSettableFloat battleStanceSlowMult{"battle_stance_slowing", 0.2f};
    RemoteSettableBool enableCastBar{"enable_cast_bar", true};
    SnapPointType snapPoint = SnapPointType::RightHand;
    Vector3 castOffset;
    Ref<Readiness> readiness;
    Ref<Preparation> preparation;
    Ref<Execution> execution;
    Ref<Reload> reload;
    Ref<SpellStatsInfo> spellStatsInfo;

    void Describe(Fields& f) override;
    void OnValidate() override;

    ImpactSourceRef GetImpactSource() const override { return impactSource; }
    Shared<ImpactOwner> GetImpactOwner() const override;
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override;

    // Once, by the library that spawns the spell, with its caster.
    void Init(Shared<ImpactOwner> owner);
    bool IsInitiated() const { return onInitiated.IsEventCaused(); }

    int SpellType() const { return spellType; }
    bool IsAutoAttack() const { return spellType == 2; }
    SpellStage CurrentStage() const { return stateMachine.CurrentStage(); }
    Ref<SpellTask> CurrentTask() const { return stateMachine.CurrentTask(); }
    bool IsReady() const { return CurrentStage() == SpellStage::Ready; }
    bool IsPreparing() const { return CurrentStage() == SpellStage::Preparing; }
    bool IsCasting() const { return IsPreparing() || CurrentStage() == SpellStage::Executing; }
    bool IsReloading() const { return CurrentStage() == SpellStage::Reloading; }
    bool IsMaxLevel() const;
    Ref<ActorEntity> ImpactOwnerActor() const;
    Ref<Readiness> GetReadiness() const { return readiness; }
    Ref<Preparation> GetPreparation() const { return preparation; }
    Ref<Execution> GetExecution() const { return execution; }
    Ref<Reload> GetReload() const { return reload; }
    // The template's own, or one that describes the basic parts, made at init.
    Ref<SpellStatsInfo> GetSpellStatsInfo();
    Ref<Transform> SnapPointTransform() const { return snapPointTransform; }
    // The cast offset taken from the snap point's space into the world; the spell's own place without a snap point.
    Vector3 CastPoint() const;
    void SetSnapPoint(SnapPointType type);

    void SendControlSignal(SpellControlSignal signal);
    // Back to ready, giving back what the cast took; once the logic has executed, an interrupt instead.
    bool CancelCasting(bool ignoreExecution);
    // On to the reload; a spell that is not interruptible yields only to force.
    bool InterruptCasting(bool force);
    // Ready at once, without touching the stacks.
    void SkipReload();

    virtual void Upgrade();
    virtual void Upgrade(int level);
    virtual void SetLevel(int level);

protected:
    void Update() override;
    void WhenDestroyed() override;
    virtual void InitComponents();

private:
    void OnTaskEvent(SpellStage stage, SpellTaskEvent taskEvent);
    void HandleSpellEvent(SpellEvent spellEvent);
    void LockMovement(bool locked);

    SpellStateMachine stateMachine;
    ImpactSourceRef impactSource;
    MoveForceBlockerRef spellMoveBlocker = MakeShared<MoveForceBlocker>();
    bool movementLocked = false;
    Ref<Transform> snapPointTransform;
};

} // namespace Torvane
