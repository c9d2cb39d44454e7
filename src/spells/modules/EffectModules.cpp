/*
 * Hands effect templates, together with the spell's impact source, to the receivers that an aimer
 * finds, to the caster, or to friends and foes apart. SelfEffectSpawn can also follow the live
 * effects that came of its templates, so that losing one interrupts the cast. Its listeners and
 * its removal of effects depend on each other's order, because taking an effect off must not look
 * like losing it.
 */
#include "spells/modules/EffectModules.h"

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/core/Log.h"
#include "match/squads/SquadMember.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Spell.h"

namespace Torvane {

REGISTER(EffectSpawn);
REGISTER(SelfEffectSpawn);
REGISTER(TargetCategoriesEffectSpawn);

void EffectSpawn::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    DescribeStages(f);
    f("effectPrefabs", effectPrefabs);
    f("targetAimer", targetAimer);
}

void EffectSpawn::OnValidate() {
    ExecutionLogic::OnValidate();
    if (!targetAimer) Log::Error("Target Aimer missing! Add target aimer to effect spawn!");
}

void EffectSpawn::Execute() {
    if (targetAimer && spell)
        for (const Ref<EffectReceiver>& receiver : targetAimer->GetTargets())
            if (receiver) receiver->ReceiveEffects(effectPrefabs, spell->GetImpactSource());
    // Reached without an aimer, a spell or a target too, so the stage is still reported as
    // executed.
    InvokeLogicExecuted();
}

void SelfEffectSpawn::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    f("executeStart", executeStart);
    f("executeUpdate", executeUpdate);
    f("removeSpawnedEffectsOnTaskEnd", removeSpawnedEffectsOnTaskEnd);
    f("interruptOnEffectDestroying", interruptOnEffectDestroying);
    f("effectPrefabs", effectPrefabs);
}

void SelfEffectSpawn::OnValidate() {
    ExecutionLogic::OnValidate();
    if (!selfTargetAimer) selfTargetAimer = FindComponent<SelfTargetAimer>();
}

void SelfEffectSpawn::OnExecutionStart() { Work(executeStart); }
void SelfEffectSpawn::OnExecutionUpdate() { Work(executeUpdate); }

void SelfEffectSpawn::Work(bool flag) {
    // A stage that is switched off returns before InvokeLogicExecuted as well, so it reports
    // nothing.
    if (!flag) return;
    const Ref<EffectReceiver> receiver = selfTargetAimer ? selfTargetAimer->GetTarget() : nullptr;
    if (receiver && spell) {
        const ImpactSourceRef source = spell->GetImpactSource();
        receiver->ReceiveEffects(effectPrefabs, source);
        if (interruptOnEffectDestroying) {
            // effectPrefabs holds templates, while the events to listen to belong to the live
            // effects, so these are looked up on the receiver by template and source.
            for (const Ref<EffectBase>& effectTemplate : effectPrefabs)
                if (effectTemplate)
                    for (const Ref<EffectBase>& effect : receiver->FindEffects(*effectTemplate, *source))
                        spawnedEffects.push_back(effect);
            for (const Ref<EffectBase>& effect : spawnedEffects)
                if (effect) effect->Destroyed.Add(this, &SelfEffectSpawn::InterruptOnDestroy);
        }
    }
    InvokeLogicExecuted();
}

void SelfEffectSpawn::RemoveSpawnedEffects() {
    if (!removeSpawnedEffectsOnTaskEnd) return;
    // Has to come before the removal: an effect destroyed by it would otherwise reach
    // InterruptOnDestroy and interrupt a cast whose stage is just ending.
    if (interruptOnEffectDestroying) StopListening();
    const Ref<EffectReceiver> receiver = selfTargetAimer ? selfTargetAimer->GetTarget() : nullptr;
    if (!receiver || !spell) return;
    for (const Ref<EffectBase>& effectTemplate : effectPrefabs)
        if (effectTemplate) receiver->RemoveSpawnedEffect(*effectTemplate, *spell->GetImpactSource());
}

void SelfEffectSpawn::InterruptOnDestroy(Ref<EffectBase>) {
    // Listening stops first, because the interrupt can lead back through OnExecutionInterrupt to
    // the removal of the other effects, and these would then ask for further interrupts.
    StopListening();
    if (spell) spell->InterruptCasting(true);
}

void SelfEffectSpawn::StopListening() {
    for (const Ref<EffectBase>& effect : spawnedEffects)
        if (effect) effect->Destroyed.RemoveAll(this);
    spawnedEffects.clear();
}

void SelfEffectSpawn::WhenDestroyed() {
    // The effects sit on the receiver and can outlast this module, so their events must let go of
    // it here.
    StopListening();
    ExecutionLogic::WhenDestroyed();
}

void TargetCategoriesEffectSpawn::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    DescribeStages(f);
    f("targetSelf", targetSelf);
    f("effectPrefabsForAlly", effectPrefabsForAlly);
    f("effectPrefabsForEnemy", effectPrefabsForEnemy);
    f("targetAimer", targetAimer);
}

void TargetCategoriesEffectSpawn::Execute() {
    const Ref<ActorEntity> caster = spell ? spell->ImpactOwnerActor() : nullptr;
    Ref<SquadMember> squad;
    if (caster) caster->TryGetActorComponent(squad);
    const int casterId = caster ? caster->NetId() : -1;
    const ImpactSourceRef source = spell ? spell->GetImpactSource() : nullptr;
    if (targetAimer && source)
        for (const Ref<EffectReceiver>& receiver : targetAimer->GetTargets()) {
            if (!receiver) continue;
            // The caster's own id is compared apart from the squad, so the caster is a friend even
            // without one. For caster 4 with squad mate 7, receivers 4 and 7 get the ally set and
            // 9 the enemy set; without a SquadMember, 7 would get the enemy set too.
            const bool ally = receiver->NetId() == casterId || (squad && squad->IsAlly(*receiver));
            receiver->ReceiveEffects(ally ? effectPrefabsForAlly : effectPrefabsForEnemy, source);
        }
    Ref<EffectReceiver> own;
    // Does not depend on the aimer, so the caster is served even when the aimer is missing or
    // finds nobody.
    if (targetSelf && caster && source && caster->TryGetActorComponent(own))
        own->ReceiveEffects(effectPrefabsForAlly, source);
    InvokeLogicExecuted();
}

} // namespace Torvane
