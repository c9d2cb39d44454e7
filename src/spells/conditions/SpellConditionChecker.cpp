/*
 * Answers the yes-or-no questions that decide whether a cast may begin. A checker finds its spell,
 * waits for the spell to be initialised, and then runs Init once, where the health checks keep the
 * caster's Health. The target checks look up their detector at every question instead. Each
 * OnCheck gives the plain answer, and Check applies the inversion.
 */
#include "spells/conditions/SpellConditionChecker.h"

#include "actors/aim/TargetDetection.h"
#include "combat/health/Health.h"
#include "combat/targets/ITargetable.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "net/replication/objects/NetworkComponent.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"

namespace Torvane {

REGISTER(ChargeConditionCheck);
REGISTER(FullHealthConditionCheck);
REGISTER(FullImpactLeveledHealthConditionCheck);
REGISTER(TargetAvailableConditionCheck);
REGISTER(PlayerTargetAvailableConditionCheck);
REGISTER(ShotChargeFillConditionCheck);

void SpellConditionChecker::Describe(Fields& f) {
    f("returnInvertedValue", returnInvertedValue);
    f("spell", spell);
}

void SpellConditionChecker::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

void SpellConditionChecker::WhenCreated() {
    if (spell) initWait = spell->onInitiated.WaitEvent(this, &SpellConditionChecker::OnSpellInitiated);
}

void SpellConditionChecker::OnSpellInitiated() {
    // The exchange leaves None behind, so WhenDestroyed does not hand back the same subscription a
    // second time.
    if (spell) spell->onInitiated.StopWaitEvent(std::exchange(initWait, Subscription::None));
    Init();
}

void SpellConditionChecker::WhenDestroyed() {
    if (spell) spell->onInitiated.StopWaitEvent(std::exchange(initWait, Subscription::None));
}

template <class T> Ref<T> SpellConditionChecker::CasterPart() const {
    Ref<T> part;
    if (const Ref<ActorEntity> caster = spell ? spell->ImpactOwnerActor() : nullptr) caster->TryGetActorComponent(part);
    return part;
}

void ChargeConditionCheck::Describe(Fields& f) {
    SpellConditionChecker::Describe(f);
    f("chargeThreshold", chargeThreshold);
}

bool ChargeConditionCheck::OnCheck() {
    const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr;
    // A spell without a preparation counts as fully charged. With a threshold of 0.5, a charge of
    // 0.4 passes and 0.5 does not.
    const float charge = preparation ? preparation->Charge() : 1;
    return charge < chargeThreshold.GetLeveledValue(spell ? spell->Level() : 0);
}

void FullHealthConditionCheck::Init() { health = CasterPart<Health>(); }

// A caster without Health passes, so such an actor is never held back by this check; inverted, it
// always is.
bool FullHealthConditionCheck::OnCheck() { return !health || health->IsFullHp(); }

void FullImpactLeveledHealthConditionCheck::Describe(Fields& f) {
    SpellConditionChecker::Describe(f);
    f("remoteImpactLevel", remoteImpactLevel);
}

void FullImpactLeveledHealthConditionCheck::Init() { health = CasterPart<Health>(); }

bool FullImpactLeveledHealthConditionCheck::OnCheck() {
    if (!health) return true;
    switch (remoteImpactLevel.value) {
    case 0: return health->IsFullHp();
    case 1: return health->healthBar.IsFullHp();
    case 2: return health->extraHealthBar.IsFullHp();
    default: return true;
    }
}

bool TargetAvailableConditionCheck::OnCheck() {
    // Looked up at each check, so a detector gained or lost after Init is noticed.
    const Ref<TargetDetector> detector = CasterPart<TargetDetector>();
    return detector && detector->Target();
}

bool PlayerTargetAvailableConditionCheck::OnCheck() {
    const Ref<TargetDetector> detector = CasterPart<TargetDetector>();
    const Ref<ITargetable> target = detector ? detector->Target() : nullptr;
    // The target must carry a network identity, since players are matched by NetId. No detector,
    // target, identity or player manager gives false.
    const auto* identified = target ? dynamic_cast<const INetworkIdentifiable*>(target.Get()) : nullptr;
    const Ref<PlayerManager> players = MatchPlayers();
    return identified && players && players->players.contains(identified->NetId());
}

void ShotChargeFillConditionCheck::Describe(Fields& f) {
    SpellConditionChecker::Describe(f);
    f("charge", charge);
}

void ShotChargeFillConditionCheck::OnValidate() {
    SpellConditionChecker::OnValidate();
    if (!charge) charge = FindComponent<Charge>();
}

bool ShotChargeFillConditionCheck::OnCheck() { return charge && charge->IsCharged(); }

} // namespace Torvane
