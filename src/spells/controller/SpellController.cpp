/*
 * Carries a key from input to a spell, and the spell's events back out to the other peers. An
 * operation finds a slot by index, passes the gate and ends as a control signal to the slot's
 * spell. The spell's event returns through its slot to the controller, which updates the list of
 * running casts, raises its own events and sends the RPC. The controller subscribes to slots, not
 * to spells, so spells can come and go without a new subscription there. The turret variant
 * signals its one chosen spell directly.
 */
#include "spells/controller/SpellController.h"

#include "actors/input/InputManager.h"
#include "combat/health/Health.h"
#include "engine/scene/Operations.h"
#include "net/replication/objects/RpcTable.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/data/GameData.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/crafting/Runeweave.h"

#include <algorithm>

namespace Torvane {

REGISTER(SpellSlot);
REGISTER(SpellController);
REGISTER(TurretSpellController);

void SpellSlot::Describe(Fields& f) {
    f("index", index);
    f("key", key);
    f("type", type);
    f("connectedInputType", connectedInputType);
    f("isActive", isActive);
    f("blockSpellRemoving", blockSpellRemoving);
    f("isVisualsActive", isVisualsActive);
}

// A null spell leaves the slot as it was. A spell already in the slot is destroyed, not handed
// back, so a caller who wants to keep it must first take it out with RemoveSpell(false).
void SpellSlot::InsertSpell(Ref<Spell> newSpell) {
    if (!newSpell) return;
    RemoveSpell(true);
    spell = newSpell;
    spellEvents = newSpell->OnSpellEvent.Add(
        newSpell, [this, newSpell](SpellEvent spellEvent) { OnSpellEvent(newSpell, spellEvent); });
    upgrades = newSpell->OnUpgrade.Add(newSpell, [this] { OnSpellSlotEvent(*this, SpellSlotEvent::Upgraded); });
    OnSpellSlotEvent(*this, SpellSlotEvent::Added);
}

void SpellSlot::RemoveSpell(bool destroySpellPrefab) {
    if (!HasSpell()) return;
    const Ref<Spell> removed = spell;
    // The interruption comes before the unsubscribing, so an event it raises still reaches the
    // controller and can take the spell off the casting list.
    removed->InterruptCasting(true);
    removed->OnSpellEvent.Remove(spellEvents);
    removed->OnUpgrade.Remove(upgrades);
    if (destroySpellPrefab) OnSpellDestroy(removed);
    // The field is cleared only after this event, so listeners can still read the spell that is
    // leaving; HasSpell() is still true for them.
    OnSpellSlotEvent(*this, SpellSlotEvent::Removed);
    spell = nullptr;
}

// Both slots are emptied with RemoveSpell(false) before anything goes in, so InsertSpell finds no
// old spell to destroy. With one side empty the swap is a plain move.
void SpellSlot::SwapSpells(SpellSlot& other) {
    const Ref<Spell> mine = spell;
    RemoveSpell(false);
    if (other.HasSpell()) {
        const Ref<Spell> theirs = other.spell;
        other.RemoveSpell(false);
        InsertSpell(theirs);
    }
    if (mine) other.InsertSpell(mine);
}

void SpellSlot::SetActive(bool flag) {
    // Switching a slot off destroys its spell, and switching it on again brings none back.
    if (!flag) RemoveSpell(true);
    isActive = flag;
    OnSlotToggle(flag);
}

void SpellSlot::SkipSpellCooldown() {
    if (!HasSpell()) return;
    OnSpellCooldownSkipped();
    if (const Ref<Reload> reload = spell->GetReload()) reload->ReloadAllStacks();
    spell->SkipReload();
}

void SpellSlot::ToggleVisuals(bool flag) {
    // Listeners run before the field changes: one that reads isVisualsActive here sees the old
    // value and must use the argument instead.
    OnVisualsToggle(flag);
    isVisualsActive = flag;
}

void SpellController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("spellSlots", spellSlots);
}

void SpellController::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("RpcOnSpellEvent", &SpellController::RpcOnSpellEvent);
}

// Input handles press, hold and let go of a slot by its index.
void SpellController::DescribeOperations(Operations& op) {
    ActorComponent::DescribeOperations(op);
    // The casts choose the overload that takes an index, since each name also has one that takes a
    // slot. An index outside spellSlots throws from at().
    op("SlotPress", static_cast<void (SpellController::*)(int)>(&SpellController::SlotPress));
    op("SlotHold", static_cast<void (SpellController::*)(int)>(&SpellController::SlotHold));
    op("SlotUnPress", static_cast<void (SpellController::*)(int)>(&SpellController::SlotUnPress));
}

void SpellController::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    InitBasicSpells();
}

void TurretSpellController::Describe(Fields& f) {
    SpellController::Describe(f);
    f("selectedSpell", selectedSpell);
}

// Calls the base of SpellController on purpose, so InitBasicSpells does not run for a turret.
void TurretSpellController::OnNetworkObjectInitialize() { ActorComponent::OnNetworkObjectInitialize(); }

// A turret that stands in a map has no one to craft its spell: it makes the spell its own.
void TurretSpellController::WhenStarted() {
    SpellController::WhenStarted();
    if (selectedSpell && !selectedSpell->IsInitiated()) selectedSpell->Init(MakeShared<ImpactOwner>(*this));
}

void TurretSpellController::Update() {
    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    if (selectedSpell && session && session->InRoom() && session->IsMasterClient())
        selectedSpell->SendControlSignal(SpellControlSignal::KeyHold);
}

void SpellController::WhenStarted() {
    // Only slots present at this moment are heard; one added to spellSlots later would have to be
    // subscribed by whoever adds it.
    for (const Shared<SpellSlot>& slot : spellSlots) {
        slot->OnSpellEvent.Add(this, &SpellController::HandleSpellEvent);
        slot->OnSpellDestroy.Add(this, &SpellController::HandleSpellDestroy);
    }
}

void SpellController::WhenDestroyed() {
    for (const Shared<SpellSlot>& slot : spellSlots) {
        slot->OnSpellEvent.RemoveAll(this);
        slot->OnSpellDestroy.RemoveAll(this);
    }
}

Shared<SpellSlot> SpellController::GetSlot(SpellSlotType type) const {
    for (const Shared<SpellSlot>& slot : spellSlots)
        if (slot->type == type) return slot;
    return nullptr;
}

// Slots are tried in list order, so with two empty slots of one type the earlier is filled first.
Shared<SpellSlot> SpellController::GetEmptySlot(SpellSlotType type) const {
    for (const Shared<SpellSlot>& slot : spellSlots)
        if (!slot->HasSpell() && slot->type == type) return slot;
    return nullptr;
}

Shared<SpellSlot> SpellController::GetSlot(ImpactDataId id) const {
    for (const Shared<SpellSlot>& slot : spellSlots)
        if (slot->HasSpell() && slot->spell->impactDataId == id) return slot;
    return nullptr;
}

Ref<Spell> SpellController::GetSpell(ImpactDataId id) const {
    const Shared<SpellSlot> slot = GetSlot(id);
    return slot ? slot->spell : nullptr;
}

// The input layer is the local player's: a host who opens his inventory silences no bot.
bool SpellController::PassesGate(SpellSlot& slot, bool blockerTest, bool releasesHeardPress) {
    if (!slot.HasSpell() || (!Actor()->IsBot() && !releasesHeardPress && !InputManager::IsActive(InputLayerId::Battle)))
        return false;
    // The blocker test has a side effect: a refusal raises OnSpellBlocked. It therefore comes
    // last, after an empty slot or an inactive battle layer has been turned away silently.
    return !blockerTest || !IsSpellCastBlocked(*slot.spell);
}

void SpellController::SlotPress(SpellSlot& slot) {
    if (!PassesGate(slot, true)) return;
    // Remembers the spell itself and not just the slot, so that the release can tell whether the
    // slot still holds what was pressed.
    pressedSpells[&slot] = slot.spell;
    OnSlotPressed(slot);
    slot.spell->SendControlSignal(SpellControlSignal::KeyDown);
}

// Holding a spell that already casts goes on through a blocker that arrived since.
void SpellController::SlotHold(SpellSlot& slot) {
    if (!PassesGate(slot, slot.HasSpell() && !slot.spell->IsCasting())) return;
    OnSlotHold(slot);
    slot.spell->SendControlSignal(SpellControlSignal::KeyHold);
}

// A spell held while the bag opens hears its key come up there; a spell crafted into the slot meanwhile does not.
void SpellController::SlotUnPress(SpellSlot& slot) {
    const auto pressed = pressedSpells.find(&slot);
    const bool heard = pressed != pressedSpells.end() && pressed->second == slot.spell;
    // The entry goes before the gate is asked, so a refused release uses up the press too and
    // cannot vouch for a later one.
    if (pressed != pressedSpells.end()) pressedSpells.erase(pressed);
    if (!PassesGate(slot, true, heard)) return;
    OnSlotUnpressed(slot);
    slot.spell->SendControlSignal(SpellControlSignal::KeyUp);
}

Ref<SpellBlockersLibrary> SpellController::SpellBlockerLibrary() {
    const Ref<GameData> data = GameData::Current();
    return data ? data->spellBlockersLibrary : nullptr;
}

bool SpellController::IsSpellCastBlocked(const Spell& spell) {
    if (spellBlockers.empty()) return false;
    anyNonIngoredSpellBlocker = false;
    for (const SpellBlockerId id : spellBlockers) {
        // An ignored blocker is passed over and the first other one decides. With blockers A, B, C
        // and a spell that ignores A, only B is reported and C is never looked at.
        if (std::ranges::find(spell.spellBlockersToIgnore, id) != spell.spellBlockersToIgnore.end()) continue;
        const Ref<SpellBlockersLibrary> library = SpellBlockerLibrary();
        OnSpellBlocked(library ? library->Find(id) : nullptr);
        anyNonIngoredSpellBlocker = true;
        break;
    }
    return anyNonIngoredSpellBlocker;
}

void SpellController::RemoveBlockCastModifier(SpellBlockerId id) {
    // Erases a single entry, so the same id added twice still blocks after one removal. An id that
    // is not listed changes nothing.
    const auto found = std::ranges::find(spellBlockers, id);
    if (found != spellBlockers.end()) spellBlockers.erase(found);
}

bool SpellController::InterruptLowerPrioritySpellsAndTryStartCast(const Ref<Spell>& incoming) {
    // A spell that is already casting skips the blocker test, so a blocker that arrives mid-cast
    // does not refuse it here.
    if (!incoming->IsCasting() && IsSpellCastBlocked(*incoming)) return false;
    if (castingSpells.empty()) return true;
    bool refused = false;
    // Walks a copy, because a cancelled cast can raise an event that makes HandleSpellEvent erase
    // from castingSpells during the loop.
    for (const Ref<Spell>& casting : std::vector(castingSpells)) {
        if (!casting || casting == incoming) continue;
        // Equal priority does not yield. With an incoming 5 against interruptible casts of 3 and
        // 5, the 3 is cancelled, the 5 stays and the answer is false; the 3 is not resumed.
        if (casting->interruptible && casting->priorityLevel < incoming->priorityLevel)
            casting->CancelCasting(false);
        else
            refused = true;
    }
    return !refused;
}

void SpellController::HandleSpellEvent(Ref<Spell> spell, SpellEvent spellEvent) {
    // The list follows IsCasting() and not the kind of event, so OnStartCasting is raised once as
    // a cast enters the list, however many events follow during it.
    const auto listed = std::ranges::find(castingSpells, spell);
    if (listed != castingSpells.end() && !spell->IsCasting()) {
        castingSpells.erase(listed);
    } else if (listed == castingSpells.end() && spell->IsCasting()) {
        castingSpells.push_back(spell);
        OnStartCasting(spell);
    }
    OnSpellEvent(spell, spellEvent);
    // The level travels as one byte: 300 is sent as 255 and -1 as 0, where a bare cast would wrap
    // 300 to 44.
    const auto level = uint8_t(std::clamp(spell->Level(), 0, 255));
    OnNetworkSpellEvent(spell->impactDataId, spellEvent, NetId(), level);
    Rpc("RpcOnSpellEvent", RpcTargets::Others, int(spell->impactDataId), uint8_t(spellEvent), level);
}

// Only the actor's owner casts its spells; a call from anyone else would play, sound and count a cast that never was.
void SpellController::RpcOnSpellEvent(int impactId, uint8_t spellEventId, uint8_t spellLevel) {
    if (!IsRpcFromOwner()) return;
    // A receiving peer raises only the network event; castingSpells and OnSpellEvent are left
    // alone here.
    OnNetworkSpellEvent(ImpactDataId(impactId), SpellEvent(spellEventId), NetId(), spellLevel);
}

// The spell's object goes with it; what the actor had crafted into it is its weaving's to undo.
void SpellController::HandleSpellDestroy(Ref<Spell> spell) {
    // The slot has already unsubscribed from this spell, so no later event could take it off the
    // list.
    std::erase(castingSpells, spell);
    // The crafting part tells the other peers that the actor no longer holds it.
    Ref<Runeweave> runeweave;
    if (TryGetActorComponent(runeweave))
        runeweave->DestroySpell(spell);
    else if (spell)
        spell->Host()->Destroy();
}

void SpellController::CancelCast() {
    // Goes over the slots because castingSpells may shrink while casts are being cancelled.
    for (const Shared<SpellSlot>& slot : spellSlots)
        if (slot->HasSpell()) slot->spell->CancelCasting(false);
}

void SpellController::InterruptCast(bool force) {
    for (const Shared<SpellSlot>& slot : spellSlots)
        if (slot->HasSpell()) slot->spell->InterruptCasting(force);
}

void SpellController::InterruptSpellsOnDeath(Ref<Health>, ImpactSourceRef) {
    // Interrupting comes first, so a cooldown that the interruption starts is cleared by the loop
    // below as well.
    InterruptCast(true);
    for (const Shared<SpellSlot>& slot : spellSlots) slot->SkipSpellCooldown();
}

void SpellController::ResetCooldownsOnStart() {
    for (const Shared<SpellSlot>& slot : spellSlots) {
        if (!slot->HasSpell()) continue;
        const Ref<Reload> reload = slot->spell->GetReload();
        // A spell that is fully ready is left out, so OnSpellCooldownSkipped is not raised for it.
        // One with 2 of 3 stacks is refilled even when it is not reloading.
        if (slot->spell->IsReloading() || (reload && !reload->IsMaxStack())) slot->SkipSpellCooldown();
    }
}

void SpellController::LevelUpAutoAttackSpells() {
    for (const Shared<SpellSlot>& slot : spellSlots)
        if (slot->HasSpell() && (slot->type == SpellSlotType::AutoAttack || slot->type == SpellSlotType::WeaponSpells))
            slot->spell->Upgrade();
}

} // namespace Torvane
