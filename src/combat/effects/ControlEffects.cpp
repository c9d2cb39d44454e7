/*
 * Effects that change how an actor can cast, move, be seen or see others, and one that shortens
 * its waiting times. InitComponents looks up the parts of the target, Activate takes the holds,
 * subscriptions or visual changes, and Deactivate or Ended gives them back. Each effect keeps its
 * own holds and lists of what it changed, so the undo reaches just those. Conditions that cut an
 * effect short, such as walking away or preparing a spell, go through DestroyEffect. Enrage
 * differs: its changes are written into the spells and the respawner, and nothing here reverts
 * them.
 */
#include "combat/effects/ControlEffects.h"

#include "actors/BaseController.h"
#include "actors/movement/MovementController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/players/PlayerManager.h"
#include "match/spawn/Respawners.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "shell/data/LayersManager.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "visuals/actors/MeshController.h"
#include "visuals/skins/Skin.h"

namespace Torvane {

REGISTER(Stun);
REGISTER(Silence);
REGISTER(SilenceLightningShot);
REGISTER(SpellBreakerEffect);
REGISTER(InvisibilityEffect);
REGISTER(InvisibleBushEffect);
REGISTER(XRayEffect);
REGISTER(DematerializtionEffect);
REGISTER(EnrageEffect);

void Stun::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("effectAnimationId", effectAnimationId);
}

std::vector<const ActorComponentType*> Stun::NecessaryActorComponents() const {
    return Needs<SpellController, MovementController>();
}

std::vector<StatDescription> Stun::GetStatsDescriptions() const { return {{"Stun", duration, levelDuration}}; }

void Stun::InitComponents() {
    EffectBase::InitComponents();
    stunSpellBlocker = SpellBlockerId::Stun;
    // Each stun makes its own token, so two stuns on one actor block movement under different
    // tokens, while their cast blocks share one id.
    moveForceBlocker = MakeShared<MoveForceBlocker>();
    spellController = TargetPart<SpellController>();
    movementController = TargetPart<MovementController>();
}

// The current cast is interrupted before the block on new casts is taken. Both holds last until
// Deactivate, which must release whatever is taken here.
void Stun::Activate() {
    if (spellController) spellController->InterruptCast(false);
    castHold.Take(spellController, stunSpellBlocker);
    moveHold.Take(movementController, {.token = moveForceBlocker, .walking = true, .jumping = true});
    EffectBase::Activate();
}

void Stun::Deactivate() {
    castHold.Release();
    moveHold.Release();
}

std::vector<const ActorComponentType*> Silence::NecessaryActorComponents() const {
    return Needs<Health, SpellController>();
}

std::vector<StatDescription> Silence::GetStatsDescriptions() const {
    return {{"Silence Duration", duration, levelDuration}};
}

void Silence::InitComponents() {
    EffectBase::InitComponents();
    silenceSpellBlocker = SpellBlockerId::Silence;
    spellController = TargetPart<SpellController>();
}

void Silence::Activate() {
    castHold.Take(spellController, silenceSpellBlocker);
    if (spellController) spellController->InterruptCast(false);
    EffectBase::Activate();
}

void Silence::Deactivate() { castHold.Release(); }

void SilenceLightningShot::Activate() {
    Silence::Activate();
    // Without a position parameter, the place of the effect at this moment counts as the centre of
    // the surface.
    surfacePosition = PositionParameter(ImpactSourceParameter::Position).value_or(GetTransform()->Position());
    // Update compares this directly with the distance from the centre, so it works as a radius and
    // is not halved.
    diameter = impactSource->GetParameter<float>(ImpactSourceParameter::Radius);
    // A surface that passes its lifetime replaces the effect's own duration; otherwise the
    // configured one stands.
    if (impactSource->ContainParameter(ImpactSourceParameter::LifeTime))
        currentDuration = impactSource->GetParameter<float>(ImpactSourceParameter::LifeTime);
    // Set last, once the centre and the limit are known. Until then Update would measure from the
    // zero vector with a limit of 0.5.
    isActive = true;
}

// The half unit of slack keeps an actor at the rim silenced: with a limit of 3, the effect holds
// at a distance of 3.5 and ends at 3.6.
void SilenceLightningShot::Update() {
    if (isActive && !IsEnded() && Distance(GetTransform()->Position(), surfacePosition) > diameter + 0.5f)
        DestroyEffect();
}

void SpellBreakerEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("radius", radius);
    f("tossEffect", tossEffect);
    f("silenceEffect", silenceEffect);
    f("cleansingEffect", cleansingEffect);
}

// The stats of the toss and the silence are appended after the radius, in that order. The
// cleansing effect adds none.
std::vector<StatDescription> SpellBreakerEffect::GetStatsDescriptions() const {
    std::vector<StatDescription> stats{{"Radius", radius, 0}};
    for (const Ref<EffectBase>& part : {tossEffect, silenceEffect})
        if (part) std::ranges::copy(part->GetStatsDescriptions(), std::back_inserter(stats));
    return stats;
}

void SpellBreakerEffect::Activate() {
    EffectBase::Activate();
    // Goes to the receiver of this effect, not to the enemies found below, and runs before any of
    // them is touched.
    if (cleansingEffect) effectReceiver->ReceiveEffect(cleansingEffect, impactSource);
    TargetFinderQuery query(impactSource->impactOwner);
    // If there is no layers manager, the query keeps the mask it was constructed with.
    if (const Ref<LayersManager> layers = MatchLayers()) query.targetLayerMask = layers->enemy;
    for (const Ref<EffectReceiver>& enemy : TargetFinder::OverlapSphere(query, GetTransform()->Position(), radius)) {
        // The order matters to the receiver: each enemy is silenced before it is tossed. Either
        // part may be left unset.
        if (silenceEffect) enemy->ReceiveEffect(silenceEffect, impactSource);
        if (tossEffect) enemy->ReceiveEffect(tossEffect, impactSource);
    }
}

void InvisibilityEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("blockSpellCast", blockSpellCast);
    f("spellBlocker", spellBlocker);
}

std::vector<const ActorComponentType*> InvisibilityEffect::NecessaryActorComponents() const {
    return Needs<SpellController, MeshController>();
}

void InvisibilityEffect::InitComponents() {
    EffectBase::InitComponents();
    spellController = TargetPart<SpellController>();
}

// The listener is added whether or not casting is blocked, since the start of a spell's
// preparation is what ends the effect early.
void InvisibilityEffect::Activate() {
    if (spellController) spellController->OnSpellEvent.Add(this, &InvisibilityEffect::OnSpellEvent);
    if (blockSpellCast) castHold.Take(spellController, spellBlocker);
    EffectBase::Activate();
}

void InvisibilityEffect::OnSpellEvent(Ref<Spell>, SpellEvent spellEvent) {
    if (spellEvent == SpellEvent::OnStartPreparing) DestroyEffect();
}

void InvisibilityEffect::Deactivate() {
    // Without a spell controller Activate subscribed to nothing, so there is no listener to
    // remove.
    if (!spellController) return;
    spellController->OnSpellEvent.Remove(this, &InvisibilityEffect::OnSpellEvent);
    castHold.Release();
}

void InvisibleBushEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("deactivationDistance", deactivationDistance);
}

std::vector<const ActorComponentType*> InvisibleBushEffect::NecessaryActorComponents() const { return Needs<Health>(); }

void InvisibleBushEffect::Activate() {
    EffectBase::Activate();
    const Ref<ActorEntity> owner = CauserActor();
    // Distance is later measured from where the causer stood at activation, or from the effect's
    // own position if there is no causer. The point does not follow either of them.
    originPosition = owner ? owner->GetTransform()->Position() : GetTransform()->Position();
    isActive = true;
    // The bush is looked up through the owner's network id, with -1 standing for no owner. If no
    // view or no spawnable object is found, only distance or the base effect's own ending applies.
    const int ownerId = impactSource->impactOwner ? impactSource->impactOwner->NetId() : -1;
    if (const Ref<NetworkView> view = NetworkView::FindNetworkView(ownerId))
        spawnableObject = view->FindInChildren<SpawnableObject>();
    if (spawnableObject) spawnableObject->Destroyed.Add(this, &InvisibleBushEffect::OnBushGone);
}

void InvisibleBushEffect::Update() {
    time += Time::Delta();
    // Distance is ignored for the first second, so an actor that starts away from the origin has
    // time to arrive. With a deactivationDistance of 2, being 3 away at 0.8 seconds changes
    // nothing, but at 1.1 seconds it ends the effect.
    if (!isActive || IsEnded() || time <= 1) return;
    if (Distance(GetTransform()->Position(), originPosition) > deactivationDistance) {
        StopListening();
        DestroyEffect();
    }
}

void InvisibleBushEffect::OnBushGone(Ref<SpawnableObject>) { DestroyEffect(); }

// Clearing the reference makes a second call do nothing. That happens when Update stops listening
// before DestroyEffect and Deactivate then does so again.
void InvisibleBushEffect::StopListening() {
    if (spawnableObject) spawnableObject->Destroyed.Remove(this, &InvisibleBushEffect::OnBushGone);
    spawnableObject = nullptr;
}

void InvisibleBushEffect::Deactivate() {
    StopListening();
    isActive = false;
}

void XRayEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("xRayMaterial", xRayMaterial);
}

std::vector<const ActorComponentType*> XRayEffect::NecessaryActorComponents() const { return Needs<Health>(); }

std::vector<StatDescription> XRayEffect::GetStatsDescriptions() const {
    return {{"Xray Duration", duration, levelDuration}};
}

// Works only on the machine whose local player is the target. Elsewhere the effect destroys itself
// before marking anyone, so its list stays empty and Deactivate has nothing to undo.
void XRayEffect::Activate() {
    const Ref<PlayerManager> players = MatchPlayers();
    const Ref<ActorEntity> target = TargetActor();
    if (!players || !target || !players->IsLocalPlayer(*target)) {
        DestroyEffect();
        return;
    }
    const int causer = impactSource->impactOwner ? impactSource->impactOwner->NetId() : -1;
    for (const auto& [netId, player] : players->players) {
        if (!player || netId == causer || !player->meshController) continue;
        // A player without a health part counts as living and is marked.
        if (player->health && !player->health->IsAlive()) continue;
        player->meshController->AddMaterials(xRayMaterial);
        // Remembered so that Deactivate need not repeat these checks, whose answers may have
        // changed by then.
        marked.push_back(player->meshController);
    }
    EffectBase::Activate();
}

void XRayEffect::Deactivate() {
    // Taken off exactly those it was put on, whoever has died or left since.
    for (const Ref<MeshController>& mesh : marked)
        if (mesh) mesh->RemoveMaterial(xRayMaterial);
    marked.clear();
}

// The skin is hidden here, before activation, and shown again in Ended rather than in Deactivate.
void DematerializtionEffect::InitComponents() {
    EffectBase::InitComponents();
    const Ref<BaseController> controller = TargetPart<BaseController>();
    if (!controller || !controller->skin) return;
    for (const Ref<SkinnedMeshRenderer>& renderer : controller->skin->FindAllInChildren<SkinnedMeshRenderer>()) {
        // Renderers that are already off are not recorded, so Ended does not switch on parts that
        // were hidden for another reason.
        if (!renderer->IsEnabled()) continue;
        renderer->SetEnabled(false);
        hidden.push_back(renderer);
    }
}

void DematerializtionEffect::Ended() {
    for (const Ref<SkinnedMeshRenderer>& renderer : hidden)
        if (renderer) renderer->SetEnabled(true);
    hidden.clear();
}

void EnrageEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("cooldownDecreaseCoefficient", cooldownDecreaseCoefficient);
    f("respawnDecreaseCoefficient", respawnDecreaseCoefficient);
}

// Both divisions change the stored values in place, so repeated effects multiply. With a
// coefficient of 2, a base cooldown of 10 becomes 5, and a second effect makes it 2.5. A
// coefficient of zero skips its division.
void EnrageEffect::Activate() {
    if (const Ref<SpellController> spells = TargetPart<SpellController>(); spells && cooldownDecreaseCoefficient != 0)
        for (const Shared<SpellSlot>& slot : spells->spellSlots)
            if (slot && slot->spell && slot->spell->reload)
                slot->spell->reload->cooldown.baseValue.value /= cooldownDecreaseCoefficient;
    // The respawn time belongs to the game mode's local respawner, not to the target, so this part
    // does not depend on the target's components.
    const Ref<GameMode> mode = MatchGameMode();
    if (const Ref<LocalPlayerRespawner> respawner = mode ? mode->FindComponent<LocalPlayerRespawner>() : nullptr;
        respawner && respawnDecreaseCoefficient != 0)
        respawner->respawnTime.value /= respawnDecreaseCoefficient;
    EffectBase::Activate();
}

} // namespace Torvane
