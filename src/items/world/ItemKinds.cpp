/*
 * Gives three kinds of item their use. The potion does its work in Consume, either as one impact
 * on the owner's health or as an effect handed to the owner's effect receiver. The scroll puts its
 * spell into the owner's scroll slot on Pressed, passes holding and release on to that slot, and
 * lets the events of the cast spell decide whether it reports itself consumed or interrupted. The
 * spell item is filled from its spawn parameters, finds its spell in the library and shows that
 * spell's icon.
 */
#include "items/world/ItemKinds.h"

#include "actors/BaseController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Image.h"
#include "net/replication/values/NetData.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/library/SpellLibrary.h"

#include <cmath>

namespace Torvane {

REGISTER(MedKit);
REGISTER(Scroll);
REGISTER(SpellItem);

void MedKit::Describe(Fields& f) {
    ConsumableItem::Describe(f);
    f("healAllHealthBars", healAllHealthBars);
    f("healValue", healValue);
    f("healTickCount", healTickCount);
    f("healTickInterval", healTickInterval);
    f("medkitHealEffect", medkitHealEffect);
}

void MedKit::WhenStarted() { EnsureImpactSource(); }

// Does nothing once a source exists, so WhenStarted and Consume may both call it in either order.
// The impact level is settled in the same run, so a later change of healAllHealthBars does not
// alter it.
void MedKit::EnsureImpactSource() {
    if (impactSource) return;
    impactSource = MakeShared<ImpactSource>(ImpactDataId::Medkit, Shared<ImpactOwner>(), ImpactSourceType::Environment);
    if (!healAllHealthBars.value) impactLevel = ImpactLevel::BaseHealth;
}

bool MedKit::Consume() {
    EnsureImpactSource();
    // The source is made with an empty owner. Whoever holds the potion now is written in before
    // either way of healing passes the source on.
    if (owner) impactSource->impactOwner = MakeShared<ImpactOwner>(*owner);
    // A tick count of zero, the default, selects the single heal. The count is a float, hence the
    // tolerance.
    if (std::abs(healTickCount.value) < 1e-5f)
        HealAtOnce();
    else
        HealOverTime();
    // Raised even if the owner had no health or effect receiver to heal, so the potion counts as
    // used either way.
    OnItemConsumed(this);
    return true;
}

void MedKit::HealAtOnce() {
    if (!owner || !owner->health) return;
    Impact impact(impactSource, healValue.value);
    impact.impactLevel = impactLevel;
    owner->health->ReceiveImpact(impact);
}

void MedKit::HealOverTime() {
    impactSource->AddOrUpdateParameter(ImpactSourceParameter::TickInterval, healTickInterval.value);
    // With 4 ticks at an interval of 1 second the duration is 4.5 seconds, which ends after the
    // fourth interval and not exactly on it.
    impactSource->AddOrUpdateParameter(ImpactSourceParameter::Duration,
                                       healTickInterval.value * healTickCount.value + 0.5f);
    // The effect is given the total, not the share of one tick: 25 with 4 ticks is passed as 100.
    impactSource->AddOrUpdateParameter(ImpactSourceParameter::ImpactValue, healValue.value * healTickCount.value);
    impactSource->AddOrUpdateParameter(ImpactSourceParameter::Level, int(impactLevel));
    if (owner && owner->effectReceiver) owner->effectReceiver->ReceiveEffect(medkitHealEffect, impactSource);
}

void Scroll::Describe(Fields& f) {
    ConsumableItem::Describe(f);
    f("spellToUse", spellToUse);
    f("destroyAtInterruptedOrEndCast", destroyAtInterruptedOrEndCast);
}

bool Scroll::Pressed() {
    if (!owner || !owner->spellController || !owner->runeweave) return false;
    spellSlot = owner->spellController->GetSlot(SpellSlotType::ScrollSpell);
    if (!spellSlot) return false;
    owner->runeweave->CraftSpell(*spellSlot, spellToUse, 0);
    if (!owner->spellController->InterruptLowerPrioritySpellsAndTryStartCast(spellSlot->spell)) return false;
    // Drops what may be left from an earlier use, so that the scroll follows one spell at a time.
    Unfollow();
    followedSpell = spellSlot->spell;
    if (followedSpell)
        followed = followedSpell->OnSpellEvent.Add(this, [this](SpellEvent spellEvent) { OnSpellEvent(spellEvent); });
    // The press comes after the subscription, so events that the press itself raises are already
    // heard.
    owner->spellController->SlotPress(*spellSlot);
    return true;
}

void Scroll::Holding() {
    if (owner && owner->spellController && spellSlot) owner->spellController->SlotHold(*spellSlot);
}

void Scroll::UnPressed() {
    if (owner && owner->spellController && spellSlot) owner->spellController->SlotUnPress(*spellSlot);
}

// Preparing sets the flag that Consume returns. A cancelation takes it back, while an interruption
// leaves it as it is.
void Scroll::OnSpellEvent(SpellEvent spellEvent) {
    switch (spellEvent) {
    case SpellEvent::OnStartPreparing: spellActivated = true; break;
    case SpellEvent::OnEndExecuting: RemoveSpell(); break;
    case SpellEvent::OnCancelation:
        spellActivated = false;
        OnItemInterrupted(this);
        break;
    case SpellEvent::OnInterruption: OnItemInterrupted(this); break;
    default: break;
    }
}

void Scroll::Unfollow() {
    if (followedSpell) followedSpell->OnSpellEvent.Remove(followed);
    followedSpell = nullptr;
    followed = Subscription::None;
}

void Scroll::RemoveSpell() {
    // Unfollowed before the slot gives up the spell, so nothing that the removal raises comes back
    // to the scroll.
    Unfollow();
    if (spellSlot) spellSlot->RemoveSpell(true);
    spellActivated = true;
    OnItemConsumed(this);
}

void Scroll::Interrupted() {
    if (!spellSlot || !spellSlot->spell) return Log::Error("Spellslot or spell destroyed, while interrupting item!");
    Unfollow();
}

void SpellItem::Describe(Fields& f) {
    NetworkBehaviourItem::Describe(f);
    f("spell", spell);
    f("spellLevel", spellLevel);
    f("mesh", mesh);
}

std::string SpellItem::Name() const {
    const Shared<ImpactData> data = spell ? spell->GetImpactData() : nullptr;
    return data ? data->name : std::string();
}

void SpellItem::Init(const std::string& guid, const ItemSpawnParameters& spawnParams) {
    const auto at = [&](size_t index) -> const TaggedValue* {
        return index < spawnParams.size() ? &spawnParams[index] : nullptr;
    };
    if (const TaggedValue* direction = at(ThrowDirectionParamIndex)) throwDirection = Unpack<Vector3>(*direction);
    // A missing level and one sent as -1 are treated alike: both become the number of the item's
    // rarity.
    int level = -1;
    if (const TaggedValue* given = at(SpellLevelParamIndex)) level = Unpack<int>(*given);
    if (level == -1) level = int(rarity);
    const TaggedValue* id = at(SpellIdParamIndex);
    InitSpellItem(id ? Unpack<ImpactDataId>(*id) : ImpactDataId::Environment, level);
    StoreSpawnId(guid);
    // Comes last because it reads throwDirection, which the first parameter has set above.
    InitRigidbody();
}

void SpellItem::InitSpellItem(ImpactDataId impactDataId, int level) {
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    spell = library ? library->FindSpellPrefab(impactDataId) : nullptr;
    spellLevel = level;
    ShowSpellIcon();
}

void SpellItem::ShowSpellIcon() {
    const Shared<ImpactData> data = spell ? spell->GetImpactData() : nullptr;
    if (!mesh || !data) return;
    mesh->sprite = data->icon;
    // The picture's parent is switched off for a spell without an icon, so that no blank image
    // hangs over the item.
    if (const Ref<SceneObject> canvas = mesh->Host()->Parent()) canvas->SetActive(bool(data->icon));
}

} // namespace Torvane
