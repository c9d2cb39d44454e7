#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "spells/casting/SpellEnums.h"
#include "spells/controller/SpellController.h"

#include <vector>

namespace Torvane {

class Health;
class MeshRenderer;
class NetworkPlayer;
class Spell;
class SpellProjector;
class Squad;
class SquadMember;

// Shows the caster's spell markers to its squad mates: each mate's peer makes a copy of the same marker and follows
// its placement through the regular data. Mates who join while a marker is up get it at once; mates who leave lose it.
class PlayerSpellProjectorController : public ActorComponent {
public:
    Ref<SpellController> spellController;
    Ref<SquadMember> playerSquadMember;
    // The owners of the mates' actors, the caster left out.
    std::vector<Shared<NetworkPlayer>> squadMembers;
    // On the caster's peer its marker; on a mate's peer the copy.
    Ref<SpellProjector> spellProjector;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;
    void OnSendData(NetworkDataStream& stream) override;
    void OnReceiveData(NetworkDataStream& stream) override;

    void RpcSpawnProjector(int libraryId, Vector3 position, Quaternion rotation);
    void RpcDestroyProjector();

private:
    void WhenDestroyed() override;
    void OnSpellSlotEvent(SpellSlot& slot, SpellSlotEvent slotEvent);
    void ListenSpell(const Ref<Spell>& spell);
    void StopListenSpell(const Ref<Spell>& spell);
    void SpawnProjector(Ref<SpellProjector> marker, Vector3 position, Quaternion rotation);
    void DestroyProjector();
    void StartListenPlayerSquadMembers(Ref<Squad> squad, Ref<SquadMember> member);
    void StopListenPlayerSquadMembers(Ref<Squad> squad, Ref<SquadMember> member);
    void AddMember(Ref<Squad> squad, Ref<SquadMember> member);
    void RemoveMember(Ref<Squad> squad, Ref<SquadMember> member);

    bool isCaster = false;
    Ref<Squad> listenedSquad;
};

// The ring under the player's feet, hidden while a spell prepares and while the player is dead.
class MovementProjectorController : public ActorComponent {
public:
    bool isActive = true;
    Ref<MeshRenderer> telegraphRenderer;
    Ref<SpellController> playerSpellController;
    Ref<Health> playerHealth;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;

    void ShowProjector(Ref<Health> health, ImpactSourceRef source);
    void HideProjector(Ref<Health> health, ImpactSourceRef source);
    void OnSpellEvent(Ref<Spell> spell, SpellEvent spellEvent);
    // For a settings control.
    void SetActive(bool flag);

private:
    void WhenDestroyed() override;
    void SetRendererEnabled(bool flag);
};

} // namespace Torvane
