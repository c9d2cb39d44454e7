/*
 * Shows a caster's spell marker to the squad, and switches the ring around the player on and off.
 * On the caster's peer the first controller listens to its spells' ProjectorControllers and to its
 * squad, keeps the current marker and the list of mates, and tells those mates by RPC to make or
 * drop a copy. While the marker is up its placement flows from OnSendData there to OnReceiveData
 * on the mates' peers. isCaster separates the two roles, and spellProjector means the real marker
 * in one and the copy in the other. The second controller follows spell and health events on the
 * player's own peer.
 */
#include "spells/projectors/SquadProjectors.h"

#include "combat/health/Health.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "net/replication/objects/NetworkView.h"
#include "spells/casting/Spell.h"
#include "spells/projectors/ProjectorController.h"
#include "spells/projectors/SpellProjector.h"

#include <algorithm>

namespace Torvane {

REGISTER(PlayerSpellProjectorController);
REGISTER(MovementProjectorController);

namespace {

// Null for an empty slot and for a spell without a marker controller; ListenSpell and
// StopListenSpell then do nothing.
Ref<ProjectorController> ProjectorOf(const Ref<Spell>& spell) {
    return spell ? spell->FindComponent<ProjectorController>() : nullptr;
}

Shared<NetworkPlayer> OwnerOf(const Ref<SquadMember>& member) {
    const Ref<NetworkView> view = member ? member->NetworkViewObserver() : nullptr;
    return view ? view->Owner() : nullptr;
}

} // namespace

void PlayerSpellProjectorController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("spellController", spellController);
    f("playerSquadMember", playerSquadMember);
}

// The Rpc calls below name their target by these strings, so a renamed method needs the same
// change in both places.
void PlayerSpellProjectorController::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("RpcSpawnProjector", &PlayerSpellProjectorController::RpcSpawnProjector);
    rpc("RpcDestroyProjector", &PlayerSpellProjectorController::RpcDestroyProjector);
}

void PlayerSpellProjectorController::OnValidate() {
    ActorComponent::OnValidate();
    if (!spellController) spellController = FindComponent<SpellController>();
    if (!playerSquadMember) playerSquadMember = FindComponent<SquadMember>();
}

// Peers without execution permission leave here with isCaster false and take part only through the
// RPCs and OnReceiveData.
void PlayerSpellProjectorController::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    if (!HasExecutionPermission()) return;
    isCaster = true;
    if (playerSquadMember) {
        playerSquadMember->SquadJoined.Add(this, &PlayerSpellProjectorController::StartListenPlayerSquadMembers);
        playerSquadMember->SquadLeaved.Add(this, &PlayerSpellProjectorController::StopListenPlayerSquadMembers);
        // A squad joined before this point raised its event with nobody listening, so it is picked
        // up by hand.
        if (playerSquadMember->IsInSquad())
            StartListenPlayerSquadMembers(playerSquadMember->GetSquad(), playerSquadMember);
    }
    if (!spellController) return;
    for (const Shared<SpellSlot>& slot : spellController->spellSlots) {
        if (!slot) continue;
        slot->OnSpellSlotEvent.Add(this, &PlayerSpellProjectorController::OnSpellSlotEvent);
        // Spells already in their slots get no Added event for this listener, so they are hooked
        // up directly; later ones arrive through OnSpellSlotEvent.
        ListenSpell(slot->spell);
    }
}

// On Removed the slot must still hold the departing spell, because the handlers are taken off
// through slot.spell.
void PlayerSpellProjectorController::OnSpellSlotEvent(SpellSlot& slot, SpellSlotEvent slotEvent) {
    if (slotEvent == SpellSlotEvent::Added) ListenSpell(slot.spell);
    if (slotEvent == SpellSlotEvent::Removed) StopListenSpell(slot.spell);
}

void PlayerSpellProjectorController::ListenSpell(const Ref<Spell>& spell) {
    const Ref<ProjectorController> projector = ProjectorOf(spell);
    if (!projector) return;
    projector->OnProjectorSpawned.Add(this, &PlayerSpellProjectorController::SpawnProjector);
    projector->OnProjectorDestroyed.Add(this, &PlayerSpellProjectorController::DestroyProjector);
}

void PlayerSpellProjectorController::StopListenSpell(const Ref<Spell>& spell) {
    const Ref<ProjectorController> projector = ProjectorOf(spell);
    if (!projector) return;
    projector->OnProjectorSpawned.RemoveAll(this);
    projector->OnProjectorDestroyed.RemoveAll(this);
}

void PlayerSpellProjectorController::StartListenPlayerSquadMembers(Ref<Squad> squad, Ref<SquadMember>) {
    if (!squad) return;
    // Leaves the earlier squad first, so that its handlers and mates do not linger beside the new
    // ones. The same squad passed twice is also left and joined again, which keeps one handler per
    // event.
    if (listenedSquad) StopListenPlayerSquadMembers(listenedSquad, playerSquadMember);
    listenedSquad = squad;
    for (const Ref<SquadMember>& member : squad->membersList) AddMember(squad, member);
    squad->MemberJoined.Add(this, &PlayerSpellProjectorController::AddMember);
    squad->MemberLeaved.Add(this, &PlayerSpellProjectorController::RemoveMember);
}

// A null squad stands for the one listened to. Removing the members one by one also takes a marker
// that is up away from those mates.
void PlayerSpellProjectorController::StopListenPlayerSquadMembers(Ref<Squad> squad, Ref<SquadMember>) {
    if (!squad) squad = listenedSquad;
    if (!squad) return;
    for (const Ref<SquadMember>& member : squad->membersList) RemoveMember(squad, member);
    squad->MemberJoined.RemoveAll(this);
    squad->MemberLeaved.RemoveAll(this);
    // Leaving some other squad must not make the controller forget the one it still listens to.
    if (squad == listenedSquad) listenedSquad = nullptr;
}

// The caster is skipped by its net id and a player already listed is not added twice, so one
// player gets one RPC per marker. A member whose owner cannot be found is left out.
void PlayerSpellProjectorController::AddMember(Ref<Squad>, Ref<SquadMember> member) {
    if (!member || member->NetId() == NetId()) return;
    const Shared<NetworkPlayer> player = OwnerOf(member);
    if (!player || std::find(squadMembers.begin(), squadMembers.end(), player) != squadMembers.end()) return;
    squadMembers.push_back(player);
    // The spawn RPC for the current marker went out before this mate was listed, so it is repeated
    // for him alone with the placement of this moment.
    if (spellProjector && spellProjector->telegraphOrigin)
        Rpc("RpcSpawnProjector", player, spellProjector->libraryId, spellProjector->telegraphOrigin->Position(),
            spellProjector->telegraphOrigin->Rotation());
}

void PlayerSpellProjectorController::RemoveMember(Ref<Squad>, Ref<SquadMember> member) {
    if (!member || member->NetId() == NetId()) return;
    const Shared<NetworkPlayer> player = OwnerOf(member);
    const auto found = std::find(squadMembers.begin(), squadMembers.end(), player);
    if (!player || found == squadMembers.end()) return;
    squadMembers.erase(found);
    // Goes to the departing player alone; the remaining mates keep their copies.
    if (spellProjector) Rpc("RpcDestroyProjector", player);
}

// The marker is remembered even with no mates to tell, since AddMember needs it for one who joins
// while it is up.
void PlayerSpellProjectorController::SpawnProjector(Ref<SpellProjector> marker, Vector3 position, Quaternion rotation) {
    spellProjector = marker;
    if (marker && !squadMembers.empty()) Rpc("RpcSpawnProjector", squadMembers, marker->libraryId, position, rotation);
}

// Forgets the caster's marker without destroying it; only the mates are told to destroy their
// copies.
void PlayerSpellProjectorController::DestroyProjector() {
    if (!squadMembers.empty()) Rpc("RpcDestroyProjector", squadMembers);
    spellProjector = nullptr;
}

void PlayerSpellProjectorController::OnSendData(NetworkDataStream& stream) {
    if (isCaster && spellProjector) spellProjector->SendData(stream);
}

// Values that arrive before the copy exists are not applied; the copy starts from the placement
// given in the spawn RPC.
void PlayerSpellProjectorController::OnReceiveData(NetworkDataStream& stream) {
    if (!isCaster && spellProjector) spellProjector->ReceiveData(stream);
}

// Only the caster shows his mates his marker.
void PlayerSpellProjectorController::RpcSpawnProjector(int libraryId, Vector3 position, Quaternion rotation) {
    if (!IsRpcFromOwner()) return;
    const Ref<SpellProjectorLibrary> library = SpellProjectorLibrary::Current();
    const Ref<SpellProjector> prefab = library ? library->FindSpellProjectorPrefab(libraryId) : nullptr;
    // The prefab is looked up before the old copy is touched, so an unknown id leaves the present
    // copy standing.
    if (!prefab) return;
    // A second marker from the same caster replaces the first.
    if (spellProjector) spellProjector->DestroyProjector();
    spellProjector = Instantiate(prefab, position, Normalized(rotation));
    if (spellProjector) spellProjector->Host()->SetName("RPC Spawned telegraph");
}

// Harmless without a copy, as when the spawn RPC found no prefab.
void PlayerSpellProjectorController::RpcDestroyProjector() {
    if (!IsRpcFromOwner()) return;
    if (spellProjector) spellProjector->DestroyProjector();
    spellProjector = nullptr;
}

// Takes back the subscriptions made in OnNetworkObjectInitialize and by the squad and slot
// handlers, as those events would otherwise call into a destroyed component. The caster's own
// marker is left alone, because this class did not create it.
void PlayerSpellProjectorController::WhenDestroyed() {
    if (playerSquadMember) {
        playerSquadMember->SquadJoined.RemoveAll(this);
        playerSquadMember->SquadLeaved.RemoveAll(this);
    }
    if (listenedSquad) {
        listenedSquad->MemberJoined.RemoveAll(this);
        listenedSquad->MemberLeaved.RemoveAll(this);
    }
    if (spellController)
        for (const Shared<SpellSlot>& slot : spellController->spellSlots) {
            if (!slot) continue;
            slot->OnSpellSlotEvent.RemoveAll(this);
            StopListenSpell(slot->spell);
        }
    // A copy shown for a caster who is gone goes with him.
    if (!isCaster && spellProjector) spellProjector->DestroyProjector();
    ActorComponent::WhenDestroyed();
}

void MovementProjectorController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("isActive", isActive);
    f("telegraphRenderer", telegraphRenderer);
    f("playerSpellController", playerSpellController);
    f("playerHealth", playerHealth);
}

void MovementProjectorController::OnValidate() {
    ActorComponent::OnValidate();
    if (!playerSpellController) playerSpellController = FindComponent<SpellController>();
    if (!playerHealth) playerHealth = FindComponent<Health>();
}

// Only the peer with execution permission drives the ring, and only if it is active at this point.
void MovementProjectorController::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    if (!HasExecutionPermission() || !isActive) return;
    if (playerSpellController)
        playerSpellController->OnSpellEvent.Add(this, &MovementProjectorController::OnSpellEvent);
    SetRendererEnabled(true);
    if (playerHealth) {
        playerHealth->Died.Add(this, &MovementProjectorController::HideProjector);
        playerHealth->Resurrected.Add(this, &MovementProjectorController::ShowProjector);
    }
}

// Events not listed change nothing, so the ring stays hidden from the start of preparing until the
// spell ends, is cancelled or is interrupted. It then returns to isActive rather than to true, so
// a ring that is switched off stays off.
void MovementProjectorController::OnSpellEvent(Ref<Spell>, SpellEvent spellEvent) {
    switch (spellEvent) {
    case SpellEvent::OnStartPreparing: SetRendererEnabled(false); break;
    case SpellEvent::OnEndExecuting:
    case SpellEvent::OnCancelation:
    case SpellEvent::OnInterruption: SetRendererEnabled(isActive); break;
    default: break;
    }
}

void MovementProjectorController::ShowProjector(Ref<Health>, ImpactSourceRef) { SetRendererEnabled(true); }

void MovementProjectorController::HideProjector(Ref<Health>, ImpactSourceRef) { SetRendererEnabled(false); }

void MovementProjectorController::SetActive(bool flag) {
    isActive = flag;
    SetRendererEnabled(flag);
    if (!playerSpellController) return;
    // Removing before adding keeps a single handler when the flag is set to true twice in a row.
    playerSpellController->OnSpellEvent.RemoveAll(this);
    if (flag) playerSpellController->OnSpellEvent.Add(this, &MovementProjectorController::OnSpellEvent);
}

void MovementProjectorController::SetRendererEnabled(bool flag) {
    if (telegraphRenderer) telegraphRenderer->SetEnabled(flag);
}

// The spell controller and health hold handlers bound to this component, so they are taken off
// before it goes.
void MovementProjectorController::WhenDestroyed() {
    if (playerSpellController) playerSpellController->OnSpellEvent.RemoveAll(this);
    if (playerHealth) {
        playerHealth->Died.RemoveAll(this);
        playerHealth->Resurrected.RemoveAll(this);
    }
    ActorComponent::WhenDestroyed();
}

} // namespace Torvane
