#pragma once

#include "actors/ActorEntity.h"
#include "actors/input/InputLayer.h"
#include "combat/impacts/Impact.h"
#include "engine/input/KeyCode.h"
#include "spells/blockers/SpellBlocker.h"
#include "spells/casting/SpellEnums.h"
#include "spells/controller/Slot.h"

#include <map>
#include <vector>

namespace Torvane {

class Health;
class Spell;

// The kind of spell that a slot takes; a spell's own type must match it.
NAMED_ENUM(SpellSlotType, int, Any, Normal, AutoAttack, RightMouse, ScrollSpell, None, DashSpell, Utility,
           WeaponSpells);
NAMED_ENUM(SpellSlotEvent, int, Added, Upgraded, Removed = 3);

// One place for a spell in a controller. Slots are set on the actor's template; spells come and go.
struct SpellSlot : Slot {
    Event<Ref<Spell>> OnSpellDestroy;
    Event<bool> OnSlotToggle;
    Event<bool> OnVisualsToggle;
    Event<> OnSpellCooldownSkipped;
    Event<SpellSlot&, SpellSlotEvent> OnSpellSlotEvent;
    Event<Ref<Spell>, SpellEvent> OnSpellEvent;

    KeyCode key = KeyCode::None;
    SpellSlotType type = SpellSlotType::Normal;
    InputType connectedInputType = InputType::CastSpell1;
    Ref<Spell> spell;
    bool isActive = true;
    bool blockSpellRemoving = false;
    bool isVisualsActive = true;

    void Describe(Fields& f) override;

    bool HasSpell() const { return bool(spell); }
    void InsertSpell(Ref<Spell> newSpell);
    void RemoveSpell(bool destroySpellPrefab);
    void SwapSpells(SpellSlot& other);
    void SetActive(bool flag);
    void SkipSpellCooldown();
    void ToggleVisuals(bool flag);

private:
    Subscription spellEvents = Subscription::None, upgrades = Subscription::None;
};

// The one way in which input reaches an actor's spells: it owns the slots, knows which spells are casting, keeps the
// reasons why none may start, and tells every peer of each spell event.
class SpellController : public ActorComponent {
public:
    Event<Ref<Spell>> OnStartCasting;
    Event<Shared<SpellBlocker>> OnSpellBlocked;
    Event<SpellSlot&> OnSlotCoolDown;
    Event<Ref<Spell>, SpellEvent> OnSpellEvent;
    // Impact id, event, the controller's net id and the spell's level, on every peer.
    Event<ImpactDataId, SpellEvent, int, uint8_t> OnNetworkSpellEvent;
    Event<SpellSlot&> OnSlotPressed, OnSlotHold, OnSlotUnpressed;
    std::vector<Shared<SpellSlot>> spellSlots;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void DescribeOperations(Operations& op) override;
    void OnNetworkObjectInitialize() override;

    Shared<SpellSlot> GetSlot(SpellSlotType type) const;
    Shared<SpellSlot> GetEmptySlot(SpellSlotType type) const;
    Shared<SpellSlot> GetSlot(ImpactDataId id) const;
    virtual Ref<Spell> GetSpell(ImpactDataId id) const;

    void SlotPress(SpellSlot& slot);
    void SlotHold(SpellSlot& slot);
    void SlotUnPress(SpellSlot& slot);
    void SlotPress(int index) { SlotPress(*spellSlots.at(index)); }
    void SlotHold(int index) { SlotHold(*spellSlots.at(index)); }
    void SlotUnPress(int index) { SlotUnPress(*spellSlots.at(index)); }

    // Whether the incoming spell may start; cancels every lower-priority cast that yields on the way.
    bool InterruptLowerPrioritySpellsAndTryStartCast(const Ref<Spell>& incoming);

    // Every add needs its own remove: two stuns block until both have ended.
    void AddBlockCastModifier(SpellBlockerId id) { spellBlockers.push_back(id); }
    void RemoveBlockCastModifier(SpellBlockerId id);
    void ClearSpellBlockers() { spellBlockers.clear(); }
    std::vector<SpellBlockerId> ActiveSpellBlockers() const { return spellBlockers; }
    bool IsSpellCastBlocked(const Spell& spell);

    bool IsCasting() const { return !castingSpells.empty(); }
    const std::vector<Ref<Spell>>& CastingSpells() const { return castingSpells; }
    void CancelCast();
    void InterruptCast(bool force);
    void InterruptSpellsOnPreDeath(Ref<Health>, ImpactSourceRef) { InterruptCast(true); }
    void InterruptSpellsOnDeath(Ref<Health>, ImpactSourceRef);
    void ResetCooldownsOnStart();
    void LevelUpAutoAttackSpells();

    void RpcOnSpellEvent(int impactId, uint8_t spellEventId, uint8_t spellLevel);

    // The game data's libraries; null without a hub.
    static Ref<SpellBlockersLibrary> SpellBlockerLibrary();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    virtual void InitBasicSpells() {}

private:
    void HandleSpellEvent(Ref<Spell> spell, SpellEvent spellEvent);
    void HandleSpellDestroy(Ref<Spell> spell);
    // The slot's spell, when the battle's input is current (or the release comes of a press that it let through)
    // and nothing blocks it.
    bool PassesGate(SpellSlot& slot, bool blockerTest, bool releasesHeardPress = false);

    std::vector<Ref<Spell>> castingSpells;
    // The spell whose press each slot let through, until its release.
    std::map<const SpellSlot*, Ref<Spell>> pressedSpells;
    std::vector<SpellBlockerId> spellBlockers;
    bool anyNonIngoredSpellBlocker = false;
};

// The controller of a turret, which is no player: on the master client it holds its chosen spell's trigger down
// all the time, so that the spell fires whenever its own cycle lets it. The spell is cast in the turret's name.
class TurretSpellController : public SpellController {
public:
    Ref<Spell> selectedSpell;

    void Describe(Fields& f) override;
    void OnNetworkObjectInitialize() override;

protected:
    void WhenStarted() override;

private:
    void Update() override;
};

} // namespace Torvane
