/*
 * Makes spells from library templates, puts them into slots and keeps a list of held spell ids the
 * same on each peer. The CraftSpell overloads differ in how they find the template and the slot,
 * and all end in the first one, which checks, spawns, sets the level and inserts. The id list
 * changes only through the two buffered RPCs, sent when a spell is spawned and when it is
 * destroyed.
 */
#include "spells/crafting/Runeweave.h"

#include "combat/impacts/Impact.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "net/replication/objects/RpcTable.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"

#include <algorithm>

namespace Torvane {

REGISTER(Runeweave);

void Runeweave::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("AddSpellId", &Runeweave::AddSpellId);
    rpc("RemoveSpellId", &Runeweave::RemoveSpellId);
}

void Runeweave::WhenCreated() { spellSpawnPoint = SceneObject::Create("Spells", Host())->GetTransform(); }

Ref<SpellLibrary> Runeweave::GetSpellLibrary() { return SpellLibrary::Current(); }

Ref<Spell> Runeweave::FindTemplate(ImpactDataId id) const {
    const Ref<SpellLibrary> library = GetSpellLibrary();
    return library ? library->FindSpellPrefab(id) : nullptr;
}

bool Runeweave::CraftSpell(SpellSlot& slot, const Ref<Spell>& spellTemplate, int spellLevel) {
    if (!spellTemplate || int(slot.type) != spellTemplate->SpellType()) return false;
    Ref<SpellController> controller;
    // Tested before spawning, since InstantiateSpell already announces the id to all peers. A
    // spell held in any slot is refused, even if it sits in the very slot asked for.
    if (TryGetActorComponent(controller) && controller->GetSpell(spellTemplate->impactDataId)) return false;
    const Ref<Spell> spell = InstantiateSpell(MakeShared<ImpactOwner>(Actor()), spellTemplate);
    if (!spell) {
        Log::Error("Spell doesn't exist");
        return false;
    }
    // The level is set before the insertion, so listeners to the slot's Added event see the final
    // level.
    spell->SetLevel(spellLevel);
    // A different spell already in this slot is destroyed by the insertion.
    slot.InsertSpell(spell);
    OnRuneweaved();
    return true;
}

bool Runeweave::CraftSpell(SpellSlot& slot, ImpactDataId impactDataId, int spellLevel) {
    const Ref<Spell> spellTemplate = FindTemplate(impactDataId);
    return spellTemplate && CraftSpell(slot, spellTemplate, spellLevel);
}

bool Runeweave::CraftSpell(ImpactDataId impactDataId, int spellLevel) {
    const Ref<Spell> spellTemplate = FindTemplate(impactDataId);
    return spellTemplate && CraftSpell(spellTemplate, spellLevel);
}

bool Runeweave::CraftSpell(const Ref<Spell>& spellTemplate, int spellLevel) {
    Ref<SpellController> controller;
    if (!spellTemplate || !TryGetActorComponent(controller)) return false;
    // Looks only for an empty slot of the template's type, so this overload replaces no spell and
    // returns false when all such slots are full.
    const Shared<SpellSlot> slot = controller->GetEmptySlot(SpellSlotType(spellTemplate->SpellType()));
    return slot && CraftSpell(*slot, spellTemplate, spellLevel);
}

bool Runeweave::CraftSpell(int slotIndex, const Ref<Spell>& spellTemplate, int spellLevel) {
    Ref<SpellController> controller;
    // The range is checked before the cast to size_t, which would turn -1 into a huge index. With
    // four slots, 0 to 3 pass.
    if (!TryGetActorComponent(controller) || slotIndex < 0 || slotIndex >= int(controller->spellSlots.size()))
        return false;
    return CraftSpell(*controller->spellSlots[size_t(slotIndex)], spellTemplate, spellLevel);
}

Ref<Spell> Runeweave::InstantiateSpell(Shared<ImpactOwner> owner, const Ref<Spell>& spawnSpell) {
    const Ref<Spell> spell = SpellLibrary::SpawnSpell(GetTransform(), std::move(owner), spawnSpell);
    if (!spell) {
        Log::Error("Spell instantiation failed!");
        return nullptr;
    }
    if (spellSpawnPoint) spell->Host()->SetParent(spellSpawnPoint->Host());
    // Buffered, as is the removal, so that a player who joins later replays both and holds the same ids.
    Rpc("AddSpellId", RpcTargets::AllBuffered, int(spell->impactDataId));
    return spell;
}

void Runeweave::DestroySpell(const Ref<Spell>& spawnSpell) {
    if (!spawnSpell) return;
    // The id is read before the object is destroyed, because the RPC still needs it afterwards.
    const ImpactDataId id = spawnSpell->impactDataId;
    spawnSpell->Host()->Destroy();
    Rpc("RemoveSpellId", RpcTargets::AllBuffered, int(id));
}

void Runeweave::AddSpellId(int id) {
    // Keeps each id once, so a single RemoveSpellId is enough to clear it.
    if (std::ranges::find(activeSpells, ImpactDataId(id)) == activeSpells.end())
        activeSpells.push_back(ImpactDataId(id));
}

void Runeweave::RemoveSpellId(int id) {
    const auto found = std::ranges::find(activeSpells, ImpactDataId(id));
    // An id that is not listed is ignored.
    if (found != activeSpells.end()) activeSpells.erase(found);
}

} // namespace Torvane
