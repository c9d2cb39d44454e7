/*
 * Runs one spell through ready, preparing, executing and reloading. Init ties it to its caster,
 * hands the four stage tasks to the state machine and starts it in the reload; until then there is
 * no impact source and Update does nothing. Afterwards each task's events move the machine on and
 * are also translated into OnSpellEvent, through which the spell itself holds or frees the
 * caster's movement. Cancel and interrupt go through the machine to the current task.
 */
#include "spells/casting/Spell.h"

#include "actors/ActorEntity.h"
#include "actors/characters/Character.h"
#include "actors/movement/MoveForce.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "spells/casting/Reload.h"
#include "spells/casting/SpellTask.h"
#include "spells/stats/SpellStatsInfo.h"

namespace Torvane {

REGISTER(Spell);

void Spell::Describe(Fields& f) {
    f("impactDataId", impactDataId);
    f("spellBlockersToIgnore", spellBlockersToIgnore);
    f("spellType", spellType);
    f("isSpawnable", isSpawnable);
    f("isBanned", isBanned);
    f("interruptible", interruptible);
    f("priorityLevel", priorityLevel);
    f("canMoveOnCast", canMoveOnCast);
    f("battleStanceSlowMult", battleStanceSlowMult);
    f("enableCastBar", enableCastBar);
    f("snapPoint", snapPoint);
    f("castOffset", castOffset);
    f("readiness", readiness);
    f("preparation", preparation);
    f("execution", execution);
    f("reload", reload);
}

void Spell::OnValidate() {
    if (!readiness) readiness = FindComponent<Readiness>();
    if (!preparation) preparation = FindComponent<Preparation>();
    if (!execution) execution = FindComponent<Execution>();
    if (!reload) reload = FindComponent<Reload>();
}

Shared<ImpactOwner> Spell::GetImpactOwner() const { return impactSource ? impactSource->impactOwner : nullptr; }

Shared<ImpactData> Spell::GetImpactData() const {
    // Before Init there is no source yet, so the data is looked up by the id alone.
    return impactSource ? impactSource->GetImpactData() : ImpactDataLibrary::Find(impactDataId);
}

int Spell::Level() const { return impactSource ? impactSource->Level() : 0; }

bool Spell::IsMaxLevel() const {
    const Shared<ImpactData> data = GetImpactData();
    // A spell without data counts as fully upgraded, so the plain Upgrade leaves it alone. With a
    // maxLevel of 5, level 4 can still rise and level 5 cannot.
    return !data || Level() >= data->maxLevel;
}

Ref<ActorEntity> Spell::ImpactOwnerActor() const {
    const Shared<ImpactOwner> owner = GetImpactOwner();
    return owner ? owner->Actor() : nullptr;
}

void Spell::Init(Shared<ImpactOwner> owner) {
    if (IsInitiated()) return;
    impactSource = MakeShared<ImpactSource>(impactDataId, owner, ImpactSourceType::Spell, 0, 1.f, 1.f);
    // A caster without a character, such as a turret, casts at its plain power.
    Ref<PlayerController> player;
    const Ref<ActorEntity> actor = ImpactOwnerActor();
    if (actor && actor->TryGetActorComponent(player) && player->GetCharacter())
        impactSource->damageIncreaseCoefficient = player->GetCharacter()->AttackPowerCached();

    InitComponents();

    // Update puts itself to sleep in idle stages, so each change of stage has to wake it. Set
    // before the stages are added, as adding and changing both call it.
    stateMachine.whenChanged = [this] { WakeInHook(FrameHook::Update); };
    using enum SpellTaskEvent;
    stateMachine.AddStage(readiness, {{OnComplete, SpellStage::Preparing}});
    stateMachine.AddStage(
        preparation,
        {{OnComplete, SpellStage::Executing}, {OnCancel, SpellStage::Ready}, {OnInterrupt, SpellStage::Reloading}});
    stateMachine.AddStage(
        execution,
        {{OnComplete, SpellStage::Reloading}, {OnCancel, SpellStage::Ready}, {OnInterrupt, SpellStage::Reloading}});
    stateMachine.AddStage(
        reload, {{OnComplete, SpellStage::Ready}, {OnCancel, SpellStage::Ready}, {OnInterrupt, SpellStage::Ready}});
    // AddStage made readiness current without starting it, so this is the first task to start.
    // Whatever it raises here comes before the subscriptions below and reaches no OnSpellEvent
    // listener.
    stateMachine.ChangeState(SpellStage::Reloading);

    for (const Ref<SpellTask>& task : std::vector<Ref<SpellTask>>{readiness, preparation, execution, reload}) {
        const SpellStage stage = task->Stage();
        // The task's own stage is captured because the machine listens to the same event and may
        // already have moved on, which would make CurrentStage the wrong one to report.
        task->OnTaskStateChange.Add(this, [this, stage](SpellTaskEvent taskEvent) { OnTaskEvent(stage, taskEvent); });
    }
    OnSpellEvent.Add(this, &Spell::HandleSpellEvent);
    onInitiated.InvokeEvent(this);
}

Ref<SpellStatsInfo> Spell::GetSpellStatsInfo() {
    if (!spellStatsInfo) spellStatsInfo = FindComponent<SpellStatsInfo>();
    return spellStatsInfo;
}

void Spell::InitComponents() {
    if (!GetSpellStatsInfo()) {
        spellStatsInfo = Host()->AddComponent<SpellStatsInfo>();
        spellStatsInfo->ConnectToBasicComponents();
    }
    // SetSnapPoint comes here again for this lookup alone, as the stats exist by then. Without an
    // owner or receiver the earlier transform is kept.
    if (const Shared<ImpactOwner> owner = GetImpactOwner())
        if (const Ref<EffectReceiver> receiver = owner->GetEffectReceiver())
            snapPointTransform = receiver->GetSpanPointTransform(snapPoint);
}

// Any event other than a start counts as the stage's end, so a completed, a cancelled and an
// interrupted preparation all give OnEndPreparing. CancelCasting and InterruptCasting then raise
// an event of their own to tell them apart.
void Spell::OnTaskEvent(SpellStage stage, SpellTaskEvent taskEvent) {
    const bool start = taskEvent == SpellTaskEvent::OnStart;
    switch (stage) {
    case SpellStage::Ready:
        if (start) OnSpellEvent(SpellEvent::OnReady);
        break;
    case SpellStage::Preparing: OnSpellEvent(start ? SpellEvent::OnStartPreparing : SpellEvent::OnEndPreparing); break;
    case SpellStage::Executing: OnSpellEvent(start ? SpellEvent::OnStartExecuting : SpellEvent::OnEndExecuting); break;
    case SpellStage::Reloading: OnSpellEvent(start ? SpellEvent::OnStartReloading : SpellEvent::OnEndReloading); break;
    default: break;
    }
}

// The end of preparing frees nothing, so one lock spans preparing and executing. A cast broken off
// while preparing never reaches OnEndExecuting and is freed by its cancelation or interruption.
void Spell::HandleSpellEvent(SpellEvent spellEvent) {
    switch (spellEvent) {
    case SpellEvent::OnStartPreparing: LockMovement(true); break;
    case SpellEvent::OnEndExecuting:
    case SpellEvent::OnCancelation:
    case SpellEvent::OnInterruption: LockMovement(false); break;
    default: break;
    }
}

// The lock is held at most once, so that no order of events can leave the caster standing for good.
void Spell::LockMovement(bool locked) {
    if (canMoveOnCast || locked == movementLocked) return;
    const Ref<ActorEntity> actor = ImpactOwnerActor();
    Ref<MovementController> movement;
    if (!actor || !actor->TryGetActorComponent(movement)) return;
    // Changed only once the controller is found, so a caster without one never counts as locked.
    movementLocked = locked;
    if (locked) {
        AddBlocker(movement->jumpBlockers, spellMoveBlocker);
        AddBlocker(movement->actorMoveBlockers, spellMoveBlocker);
    } else {
        RemoveBlocker(movement->jumpBlockers, spellMoveBlocker);
        RemoveBlocker(movement->actorMoveBlockers, spellMoveBlocker);
    }
}

Vector3 Spell::CastPoint() const {
    return snapPointTransform ? snapPointTransform->TransformPoint(castOffset) : GetTransform()->Position();
}

void Spell::SetSnapPoint(SnapPointType type) {
    snapPoint = type;
    InitComponents();
}

void Spell::SendControlSignal(SpellControlSignal signal) {
    if (const Ref<SpellTask> task = CurrentTask()) task->ReceiveControlSignal(signal);
}

bool Spell::CancelCasting(bool ignoreExecution) {
    if (!IsCasting()) return false;
    // The fallback is not forced: once the logic has executed, a spell that is not interruptible
    // returns false here and carries on.
    if (!ignoreExecution && execution && execution->logicExecuted) return InterruptCasting(false);
    stateMachine.CancelCurrentTask();
    OnSpellEvent(SpellEvent::OnCancelation);
    return true;
}

bool Spell::InterruptCasting(bool force) {
    if ((!force && !interruptible) || !IsCasting()) return false;
    stateMachine.InterruptCurrentTask();
    OnSpellEvent(SpellEvent::OnInterruption);
    return true;
}

void Spell::SkipReload() {
    if (IsReloading()) stateMachine.CancelCurrentTask();
}

void Spell::Upgrade() {
    if (!IsMaxLevel()) Upgrade(Level() + 1);
}

// The level is taken as given, since only the overload without one checks the maximum. SetLevel
// alone changes it without raising OnUpgrade.
void Spell::Upgrade(int level) {
    SetLevel(level);
    OnUpgrade();
}

void Spell::SetLevel(int level) {
    if (impactSource) impactSource->SetLevel(level);
}

void Spell::Update() {
    if (!IsInitiated()) return;
    stateMachine.Update(Time::Delta());
    // Ready or reloading, most spells have nothing to do until their stage changes, which wakes them.
    const Ref<SpellTask> task = stateMachine.CurrentTask();
    // The task is read after the machine's update, which may have entered a stage that does need
    // updates.
    if (!task || !task->NeedsUpdates()) SleepInHook(FrameHook::Update);
}

// The blocker sits in the caster's movement controller, so a spell destroyed in mid-cast has to
// take it out.
void Spell::WhenDestroyed() { LockMovement(false); }

} // namespace Torvane
