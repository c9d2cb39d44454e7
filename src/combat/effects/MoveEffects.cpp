/*
 * Changes how an actor moves while an effect lasts: walking speed, jump speed, slows that stack,
 * and a full root, plus an effect that sends another one back to its causer. The movement effects
 * look up the target's controller, register a modifier or a block on activation and withdraw it on
 * deactivation, so the two must stay paired. In OnMerge, the object called is the newcomer and the
 * argument is the instance already running, which is the one that changes.
 */
#include "combat/effects/MoveEffects.h"

#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "combat/health/Health.h"

#include <algorithm>

namespace Torvane {

REGISTER(SpeedModifierEffect);
REGISTER(PassiveSpeedModifierEffect);
REGISTER(JumpModifierEffect);
REGISTER(MoveDeceleration);
REGISTER(LerpMoveDeceleration);
REGISTER(SwampSlowingEffect);
REGISTER(RootEffect);
REGISTER(ReverseEffect);

void SpeedModifierEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("speedModifyCoefficient", speedModifyCoefficient);
}

std::vector<const ActorComponentType*> SpeedModifierEffect::NecessaryActorComponents() const {
    return Needs<MovementController>();
}

std::vector<StatDescription> SpeedModifierEffect::GetStatsDescriptions() const {
    return {DurationStat(),
            {"Speed modify coefficient", speedModifyCoefficient.baseValue, speedModifyCoefficient.valuePerLevel}};
}

std::vector<StatDescription> PassiveSpeedModifierEffect::GetStatsDescriptions() const {
    return {{"SpeedModifyCoefficient", speedModifyCoefficient.baseValue, speedModifyCoefficient.valuePerLevel}};
}

void SpeedModifierEffect::InitComponents() {
    EffectBase::InitComponents();
    // The coefficient is fixed at initialisation, so the modifier keeps this strength for the
    // whole effect.
    leveledSpeedModifyCoefficient = speedModifyCoefficient.GetLeveledValue(Level());
    movementController = TargetPart<MovementController>();
}

void SpeedModifierEffect::Activate() {
    EffectBase::Activate();
    modifierHold.Take(movementController, ScalingModifier(this, "speed effect", leveledSpeedModifyCoefficient));
}

void SpeedModifierEffect::Deactivate() { modifierHold.Release(); }

void JumpModifierEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("jumpCoefficient", jumpCoefficient);
}

std::vector<const ActorComponentType*> JumpModifierEffect::NecessaryActorComponents() const {
    return Needs<MovementController>();
}

std::vector<StatDescription> JumpModifierEffect::GetStatsDescriptions() const { return {DurationStat()}; }

// Activation adds this value and deactivation searches for an equal one, so it must come out the
// same both times. A coefficient or level that changed in between would leave the old modifier on
// the controller.
SpeedModifier JumpModifierEffect::Modifier() const {
    return ScalingModifier(this, "jump effect", jumpCoefficient.GetLeveledValue(Level()));
}

void JumpModifierEffect::Activate() {
    EffectBase::Activate();
    movementController = TargetPart<MovementController>();
    if (movementController) movementController->jumpSpeedModifiers.push_back(Modifier());
}

void JumpModifierEffect::Deactivate() {
    if (!movementController) return;
    auto& modifiers = movementController->jumpSpeedModifiers;
    // At most one entry is erased, and finding none is tolerated.
    if (const auto found = std::ranges::find(modifiers, Modifier()); found != modifiers.end()) modifiers.erase(found);
}

void MoveDeceleration::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("deceleration", deceleration);
    f("levelDeceleration", levelDeceleration);
    f("maxStack", maxStack);
    f("levelMaxStack", levelMaxStack);
    f("isRemoveOnMaxStack", isRemoveOnMaxStack);
    f("stackEffects", stackEffects);
}

std::vector<const ActorComponentType*> MoveDeceleration::NecessaryActorComponents() const {
    return Needs<MovementController>();
}

std::vector<StatDescription> MoveDeceleration::GetStatsDescriptions() const {
    return {{"Deceleration", deceleration, levelDeceleration}, DurationStat()};
}

void MoveDeceleration::InitComponents() {
    EffectBase::InitComponents();
    leveledDeceleration = Leveled(deceleration, levelDeceleration);
    // A cap of 2 with 1 more per level gives 5 at level 3.
    leveledMaxStack = maxStack + Level() * levelMaxStack;
    movementController = TargetPart<MovementController>();
}

void LerpMoveDeceleration::InitComponents() {
    MoveDeceleration::InitComponents();
    // The per-level part counts twice before the charge scales it.
    leveledDeceleration = Leveled(leveledDeceleration, levelDeceleration) * impactSource->charge;
}

void MoveDeceleration::Activate() {
    modifierHold.Take(movementController, ScalingModifier(this, "slow", SlowFactor(leveledDeceleration)));
    EffectBase::Activate();
}

// The first application leaves the stack at 0, so a cap of 2 is reached on the second merge. The
// early return lets the cap fire once only, which matters when the slow stays on after reaching
// it. With a cap of 0 the instance counts as full from the start and merging never triggers the
// stack effects. The cast needs the running effect to be of this class.
void MoveDeceleration::OnMerge(EffectBase& existing) {
    EffectBase::OnMerge(existing);
    auto& running = static_cast<MoveDeceleration&>(existing);
    if (running.IsMaxStack()) return;
    if (++running.stack >= running.leveledMaxStack) running.IceBlock();
}

// Called on the running instance, so its own stack effects and source are used. They are handed
// over before the slow is destroyed, while its receiver is still needed.
void MoveDeceleration::IceBlock() {
    if (effectReceiver) effectReceiver->ReceiveEffects(stackEffects, impactSource);
    if (isRemoveOnMaxStack) DestroyEffect();
}

void MoveDeceleration::Deactivate() { modifierHold.Release(); }

void SwampSlowingEffect::Describe(Fields& f) {
    ImpactEffect::Describe(f);
    f("deceleration", deceleration);
    f("levelDeceleration", levelDeceleration);
}

std::vector<const ActorComponentType*> SwampSlowingEffect::NecessaryActorComponents() const {
    return Needs<Health, MovementController>();
}

void SwampSlowingEffect::InitComponents() {
    ImpactEffect::InitComponents();
    leveledDeceleration = Leveled(deceleration, levelDeceleration);
    movementController = TargetPart<MovementController>();
}

void SwampSlowingEffect::Activate() {
    modifierHold.Take(movementController, ScalingModifier(this, "swamp", SlowFactor(leveledDeceleration)));
    ApplyDamage();
    ImpactEffect::Activate();
}

void SwampSlowingEffect::ApplyDamage() { ApplyImpact(impact); }

// The duration comes from the newcomer, but the damage is the running instance's own impact, with
// the level and power it began with. The slow is left as it is, so returning to the swamp does not
// deepen it.
void SwampSlowingEffect::OnMerge(EffectBase& existing) {
    auto& running = static_cast<SwampSlowingEffect&>(existing);
    running.SetCurrentDuration(LeveledDuration());
    running.ApplyDamage();
}

void SwampSlowingEffect::Deactivate() { modifierHold.Release(); }

std::vector<const ActorComponentType*> RootEffect::NecessaryActorComponents() const {
    return Needs<MovementController>();
}

std::vector<StatDescription> RootEffect::GetStatsDescriptions() const {
    return {{"Root Duration", duration, levelDuration}};
}

// The block deals with what comes later, so external forces already acting are cleared first. A
// controller without a movement skips that step and is still blocked.
void RootEffect::Activate() {
    EffectBase::Activate();
    movementController = TargetPart<MovementController>();
    if (!movementController) return;
    if (movementController->movement) movementController->movement->RemoveExternalForces();
    blockHold.Take(movementController, {.token = moveForceBlocker, .walking = true, .jumping = true, .pushes = true});
}

void RootEffect::Deactivate() { blockHold.Release(); }

void ReverseEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("reverseEffect", reverseEffect);
}

// Does nothing when the target, the causer's receiver or the template is absent.
void ReverseEffect::Activate() {
    const Ref<ActorEntity> target = TargetActor();
    const Ref<EffectReceiver> caster =
        impactSource->impactOwner ? impactSource->impactOwner->GetEffectReceiver() : nullptr;
    // A caster who has left the match has nobody to take it back.
    if (!target || !caster || !reverseEffect) return;
    // The returned effect gets a source of its own with the target as owner. Whatever looks up the
    // causer, such as life stealing, then finds the target and not the original caster.
    const auto reversed =
        MakeShared<ImpactSource>(*impactSource, MakeShared<ImpactOwner>(target), ImpactSourceType::Environment);
    caster->ReceiveEffect(reverseEffect, reversed);
}

} // namespace Torvane
