#pragma once

#include "combat/impacts/Impact.h"
#include "engine/core/Event.h"
#include "engine/maths/Vector.h"

namespace Torvane {

class Health;
class InventoryController;
class ItemStack;
class Spell;
struct SpellSlot;

// Throws an actor's items and slotted spells back into the world, one on request or all of them at its death.
class DropItemModule {
public:
    Ref<InventoryController> inventoryController;
    Ref<Transform> transform;
    // The stack, and whether its owner is dead.
    Event<Shared<ItemStack>, bool> OnItemStartDrop;
    Event<Shared<ItemStack>> OnItemDrop;
    Event<Ref<Spell>> OnSpellDrop;

    void Init(Ref<InventoryController> controller);

    // One item, thrown forward; announced as dropped by a living owner.
    void DropItem(const Shared<ItemStack>& itemStack, bool isOwnerDead);
    void DropItem(const Shared<ItemStack>& itemStack, Vector3 throwDirection, bool isOwnerDead);
    void DropSpell(SpellSlot& spellSlot);
    void DropSpell(SpellSlot& spellSlot, Vector3 throwDirection);
    // For a spell that lies in no slot, as a stored spell item's.
    void DropSpell(const Ref<Spell>& spell, Vector3 throwDirection, int spellLevel);

    // Death handlers; the arguments are not read.
    void DropAllInventoryItems(Ref<Health> health, ImpactSourceRef impactSource);
    void DropAllQuickSlots(Ref<Health> health, ImpactSourceRef impactSource);
    void DropAllSpellSlots(Ref<Health> health, ImpactSourceRef impactSource);
    // Attached to nothing: half the purse as one gold item, the purse unchanged.
    void DropHalfMoney(Ref<Health> health, ImpactSourceRef impactSource);

    Vector3 DropPosition() const;
    // Between forty-five degrees to the right and straight ahead, rising.
    Vector3 ForwardThrow() const;
    static Vector3 DeathScatter();

private:
    bool IsOwnerLocal() const;
};

} // namespace Torvane
