/*
 * Effects that work through other systems: they end other effects, pass effects on, swap or charge
 * spells, and spawn objects. Whatever is passed on or spawned receives this effect's own
 * impactSource, so it stays tied to the same cause. Several act once in Activate and keep nothing
 * to undo. The auto-attack swap and the held object change lasting state instead: a listener calls
 * DestroyEffect when the uses run out or the object dies, and Deactivate takes the change back.
 */
#include "combat/effects/UtilityEffects.h"

#include "actors/aim/AimControllers.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/spawnables/NetworkSpawner.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/modules/SpawnModules.h"
#include "spells/targets/TargetDetectorModule.h"

namespace Torvane {

REGISTER(CleansingEffect);
REGISTER(AreaCastEffect);
REGISTER(AutoAttackBuffEffect);
REGISTER(ChargeApplyEffect);
REGISTER(EffectsApplyEffect);
REGISTER(SpawnableObjectHolderEffect);
REGISTER(VampiricGhostEffect);

void CleansingEffect::Activate() {
    EffectBase::Activate();
    // A copy of the list, because DestroyEffect may take entries out of the receiver's own list
    // while the loop runs.
    const std::vector<Ref<EffectBase>> running = effectReceiver->Effects();
    for (const Ref<EffectBase>& effect : running)
        if (effect && effect->IsNegative()) effect->DestroyEffect();
}

void AreaCastEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("radius", radius);
    f("levelRadius", levelRadius);
    f("effects", effects);
}

std::vector<StatDescription> AreaCastEffect::GetStatsDescriptions() const { return {{"Radius", radius, levelRadius}}; }

void AreaCastEffect::InitComponents() {
    EffectBase::InitComponents();
    leveledRadius = Leveled(radius, levelRadius);
}

void AreaCastEffect::Activate() {
    EffectBase::Activate();
    // The search is set up from the owner of the impact, not from the actor who carries the
    // effect, though the sphere is centred on the effect.
    const TargetFinderQuery query(impactSource->impactOwner);
    for (const Ref<EffectReceiver>& target :
         TargetFinder::OverlapSphere(query, GetTransform()->Position(), leveledRadius))
        target->ReceiveEffects(effects, impactSource);
}

void AutoAttackBuffEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("spellToCast", spellToCast);
    f("numberOfUses", numberOfUses);
}

std::vector<const ActorComponentType*> AutoAttackBuffEffect::NecessaryActorComponents() const {
    return Needs<Health, PlayerSpellController, Runeweave>();
}

void AutoAttackBuffEffect::InitComponents() {
    EffectBase::InitComponents();
    // A separate copy, so that OnMerge can raise the limit of this one effect without touching the
    // configured number.
    usesLimit = numberOfUses;
    spellController = TargetPart<PlayerSpellController>();
    runeweave = TargetPart<Runeweave>();
}

std::vector<StatDescription> AutoAttackBuffEffect::GetStatsDescriptions() const {
    std::vector<StatDescription> stats;
    // The figures are read from the prefabs, without casting: from the spell to its
    // ProjectileSpawn, on to the projectile, and then to that projectile's impact effects. If a
    // link is missing, only the duration is listed.
    const Ref<ProjectileSpawn> spawn = spellToCast ? spellToCast->FindComponent<ProjectileSpawn>() : nullptr;
    if (const Ref<Projectile> shot = spawn ? spawn->projectilePrefab : nullptr) {
        stats.push_back({"Range", shot->range, shot->levelRange});
        for (const Ref<EffectBase>& effect : shot->effectsOnImpact)
            if (effect) std::ranges::copy(effect->GetStatsDescriptions(), std::back_inserter(stats));
    }
    stats.push_back(DurationStat());
    return stats;
}

Shared<SpellSlot> AutoAttackBuffEffect::Slot() const {
    return spellController ? spellController->autoAttackSpellSlot : nullptr;
}

void AutoAttackBuffEffect::Activate() {
    const Shared<SpellSlot> slot = Slot();
    if (slot && runeweave && spellToCast) {
        if (slot->HasSpell()) {
            // Level and id are noted before RemoveSpell empties the slot. Deactivate crafts the
            // old spell anew from these two values; the removed instance is not kept.
            oldSpellLevel = slot->spell->Level();
            oldImpactDataId = slot->spell->impactDataId;
            isSpellSlotNotEmpty = true;
            slot->RemoveSpell(true);
        }
        runeweave->CraftSpell(*slot, spellToCast, Level());
        slot->OnSpellEvent.Add(this, &AutoAttackBuffEffect::OnSpellEvent);
        // Set only once the swap has been made. Deactivate does nothing without it, so a slot that
        // was not touched keeps its spell.
        listening = true;
    }
    EffectBase::Activate();
}

void AutoAttackBuffEffect::OnSpellEvent(Ref<Spell> spell, SpellEvent spellEvent) {
    // Only the end of a cast counts, and only for the spell that was put in. Activate subscribes
    // only when spellToCast is set, so it is not checked again here.
    if (spellEvent != SpellEvent::OnEndExecuting || !spell || spell->impactDataId != spellToCast->impactDataId) return;
    // With a limit of 3, the third finished cast brings usedCount to 3 and ends the effect.
    if (++usedCount >= usesLimit) DestroyEffect();
}

void AutoAttackBuffEffect::OnMerge(EffectBase& existing) {
    // The cast is unchecked, so existing must be an AutoAttackBuffEffect.
    auto& running = static_cast<AutoAttackBuffEffect&>(existing);
    running.SetCurrentDuration(running.CurrentDuration() + LeveledDuration());
    // Casts already made still count: 1 used out of 3, merged with another 3, gives a limit of 6
    // with 5 left. The remaining time grows in the same way.
    running.usesLimit += usesLimit;
}

void AutoAttackBuffEffect::Deactivate() {
    const Shared<SpellSlot> slot = Slot();
    if (!listening || !slot) return;
    // Cleared at once, so that a second call finds nothing to undo and does not remove the
    // restored spell.
    listening = false;
    slot->OnSpellEvent.Remove(this, &AutoAttackBuffEffect::OnSpellEvent);
    // The listener is already off, so nothing that this removal sets off can be counted as a use.
    slot->RemoveSpell(true);
    // A slot that was empty before the swap is left empty.
    if (isSpellSlotNotEmpty && runeweave) runeweave->CraftSpell(*slot, oldImpactDataId, oldSpellLevel);
}

void ChargeApplyEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("value", value);
}

void ChargeApplyEffect::Activate() {
    if (const Ref<SpellController> spells = TargetPart<SpellController>()) {
        for (const Shared<SpellSlot>& slot : spells->spellSlots) {
            const Ref<Charge> charge = slot && slot->spell ? slot->spell->FindComponent<Charge>() : nullptr;
            // Empty slots and spells that cannot be charged this way are passed over. The break
            // below gives the whole value to the first match, even when several spells could take
            // it.
            if (!charge || !charge->canBeChargedWithItems) continue;
            chargeComponent = charge;
            charge->AddChargeValue(value);
            break;
        }
    }
    EffectBase::Activate();
}

void EffectsApplyEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("effectPrefabs", effectPrefabs);
    f("targetDetectorModule", targetDetectorModule);
}

void EffectsApplyEffect::OnValidate() {
    // A detector that has been assigned is kept; only an empty field is filled in.
    if (!targetDetectorModule) targetDetectorModule = FindComponent<TargetDetectorModule>();
}

void EffectsApplyEffect::Activate() {
    EffectBase::Activate();
    if (!targetDetectorModule) return;
    for (const Ref<EffectReceiver>& target : targetDetectorModule->GetTargets())
        if (target) target->ReceiveEffects(effectPrefabs, impactSource);
}

void SpawnableObjectHolderEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("spellBlockerId", spellBlockerId);
    f("spawnableObjectPrefab", spawnableObjectPrefab);
    f("snapPoint", snapPoint);
    f("offset", offset);
    f("transferLifeTime", transferLifeTime);
    f("ignoreSpellBlockers", ignoreSpellBlockers);
}

std::vector<const ActorComponentType*> SpawnableObjectHolderEffect::NecessaryActorComponents() const {
    return Needs<BaseAimController, SpellController>();
}

void SpawnableObjectHolderEffect::InitComponents() {
    EffectBase::InitComponents();
    aimController = TargetPart<BaseAimController>();
    spellController = TargetPart<SpellController>();
}

// Falls back from the aim to the target's facing and then to a fixed forward axis, so callers get
// a direction even when the actor is gone.
Vector3 SpawnableObjectHolderEffect::LookDirection() const {
    if (aimController) return aimController->LookDirection();
    return TargetActor() ? TargetActor()->GetTransform()->Forward() : Vector3(0, 0, 1);
}

void SpawnableObjectHolderEffect::Activate() {
    EffectBase::Activate();
    if (!ignoreSpellBlockers) castHold.Take(spellController, spellBlockerId);
    snapPointTransform = effectReceiver->GetSpanPointTransform(snapPoint);
    // An actor without this snap point holds the object at the receiver's own transform.
    if (!snapPointTransform) snapPointTransform = effectReceiver->GetTransform();
    // Has to come before SpawnObject, which is given this same impactSource and with it the linked
    // lifetime.
    if (transferLifeTime) impactSource->AddOrUpdateParameter(ImpactSourceParameter::LinkedLifeTime, InitialDuration());
    if (!networkSpawner || !spawnableObjectPrefab) return;
    // Only the starting place: here the whole offset turns with the snap point, whereas LateUpdate
    // later applies its z along the aim.
    const Vector3 at = snapPointTransform->Position() + snapPointTransform->Rotation() * offset;
    const Vector3 look = LookDirection();
    spawnableObject = networkSpawner->SpawnObject(spawnableObjectPrefab, impactSource, at,
                                                  EulerAngles(LookRotation(look)), Vector3(1));
    if (spawnableObject) spawnableObjectHealth = spawnableObject->FindComponent<Health>();
    if (spawnableObjectHealth) spawnableObjectHealth->Died.Add(this, [this] { DestroyEffect(); });
}

void SpawnableObjectHolderEffect::LateUpdate() {
    if (!spawnableObject || !snapPointTransform || IsEnded()) return;
    const Ref<Transform> body = spawnableObject->GetTransform();
    // The x and y of the offset follow the world axes and z follows the aim. With the default (0,
    // 0, 2) and a look of (1, 0, 0), the object sits two units along x from the snap point.
    body->SetPosition(snapPointTransform->Position() + Vector3(offset.x, offset.y, 0) + LookDirection() * offset.z);
    // The turn comes from the causer's facing; without a causer the object keeps its last
    // rotation.
    if (const Ref<ActorEntity> owner = CauserActor()) body->SetRotation(LookRotation(owner->GetTransform()->Forward()));
}

void SpawnableObjectHolderEffect::Deactivate() {
    castHold.Release();
    // The listener goes before the object does, so that nothing in the object's removal can call
    // DestroyEffect on an effect that is already ending.
    if (spawnableObjectHealth) spawnableObjectHealth->Died.RemoveAll(this);
    if (spawnableObject) spawnableObject->DestroySpawnableObject();
    // Makes LateUpdate leave at its first check and keeps a repeated call from destroying the
    // object twice.
    spawnableObject = nullptr;
}

void VampiricGhostEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("objectsToSpawn", objectsToSpawn);
    f("offset", offset);
}

void VampiricGhostEffect::Activate() {
    EffectBase::Activate();
    const Ref<ActorEntity> owner = CauserActor();
    // A causer who has left the match leaves nothing behind.
    if (!owner || !networkSpawner) return;
    const Ref<Transform> body = owner->GetTransform();
    // The offset is added in world axes and does not turn with the causer, so (0, 0, 1) points the
    // same way whichever way the causer faces. No reference to the spawned objects is kept, so
    // this effect does not remove them when it ends.
    for (const Ref<SpawnableObject>& ghost : objectsToSpawn)
        if (ghost)
            networkSpawner->SpawnObject(ghost, impactSource, body->Position() + offset, EulerAngles(body->Rotation()),
                                        Vector3(1));
}

} // namespace Torvane
