#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/ImpactDataId.h"

#include <vector>

namespace Torvane {

class ImpactOwner;
class Spell;
class SpellLibrary;
struct SpellSlot;

// Turns a spell template into a live spell in one of the actor's slots, and destroys the spells that leave theirs.
// A crafted spell is local to the crafting peer; the others only learn which spell ids the actor holds.
class Runeweave : public ActorComponent {
public:
    Event<> OnRuneweaved;
    std::vector<ImpactDataId> activeSpells;
    Ref<Transform> spellSpawnPoint;

    void DescribeRpcs(RpcTable& rpc) override;

    // Each is true when a spell went into a slot. A wrong slot type, a spell that the actor already holds or no
    // empty slot of the spell's type refuse without a word.
    bool CraftSpell(SpellSlot& slot, const Ref<Spell>& spellTemplate, int spellLevel);
    bool CraftSpell(SpellSlot& slot, ImpactDataId impactDataId, int spellLevel);
    bool CraftSpell(ImpactDataId impactDataId, int spellLevel);
    bool CraftSpell(const Ref<Spell>& spellTemplate, int spellLevel);
    bool CraftSpell(int slotIndex, const Ref<Spell>& spellTemplate, int spellLevel);

    // Null, after an error, when the library made nothing.
    Ref<Spell> InstantiateSpell(Shared<ImpactOwner> owner, const Ref<Spell>& spawnSpell);
    void DestroySpell(const Ref<Spell>& spawnSpell);

    void AddSpellId(int id);
    void RemoveSpellId(int id);

    static Ref<SpellLibrary> GetSpellLibrary();

protected:
    void WhenCreated() override;

private:
    Ref<Spell> FindTemplate(ImpactDataId id) const;
};

} // namespace Torvane
