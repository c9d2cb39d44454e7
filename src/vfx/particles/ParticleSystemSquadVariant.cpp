/*
 * Each time the pooled object is enabled, compares its owner's net id with the local player's and
 * squad's, then plays the ally or the enemy particles and clears the other. Disable clears both,
 * so that neither is left playing in the pool. Both calls also put the target's scale back.
 */
#include "vfx/particles/ParticleSystemSquadVariant.h"

#include "actors/player/PlayerController.h"
#include "combat/impacts/Impact.h"
#include "engine/particles/ParticleEmitter.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadMember.h"
#include "projectiles/spawnables/SpawnableObject.h"

namespace Torvane {

REGISTER(ParticleSystemSquadVariant);

void ParticleSystemSquadVariant::Describe(Fields& f) {
    PoolableObject::Describe(f);
    f("allyVariant", allyVariant);
    f("enemyVariant", enemyVariant);
    f("targetTransform", targetTransform);
    f("targetScale", targetScale);
}

void ParticleSystemSquadVariant::ResetScale() {
    if (targetTransform) targetTransform->SetLocalScale(targetScale);
}

void ParticleSystemSquadVariant::Enable() {
    PoolableObject::Enable();
    spawnableObject = FindInParents<SpawnableObject>();
    // Comes before the early returns, so the scale is restored even when no variant can be chosen.
    ResetScale();
    localPlayer = MatchLocalPlayer();
    if (!allyVariant || !enemyVariant || !localPlayer) return;
    const Shared<ImpactOwner> owner = spawnableObject ? spawnableObject->GetImpactOwner() : nullptr;
    // An object without an owner goes through the comparison with -1 as its id.
    const int ownerNetId = owner ? owner->NetId() : -1;
    bool ally = ownerNetId == localPlayer->NetId();
    // The player's own objects are settled without a squad, so they show as ally even when he has
    // none. For anybody else's, a missing membership ends the call before either variant is
    // touched.
    if (!ally) {
        const Ref<SquadMember> membership = SquadUtility::TryGetSquadMember(*localPlayer);
        if (!membership) return;
        ally = membership->IsAlly(ownerNetId);
    }
    const Ref<ParticleEmitter>& shown = ally ? allyVariant : enemyVariant;
    const Ref<ParticleEmitter>& hidden = ally ? enemyVariant : allyVariant;
    shown->Play(Emitters::WithChildren);
    hidden->StopAndClear(Emitters::WithChildren);
}

void ParticleSystemSquadVariant::Disable() {
    PoolableObject::Disable();
    ResetScale();
    if (!allyVariant || !enemyVariant) return;
    allyVariant->StopAndClear(Emitters::WithChildren);
    enemyVariant->StopAndClear(Emitters::WithChildren);
}

} // namespace Torvane
