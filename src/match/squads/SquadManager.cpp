/*
 * Holds the match's squads by id and keeps them in step between peers. A local request to create,
 * join or leave is checked against the limits and the session lock, applied here and then sent to
 * the others, where it counts only if its sender owns the member concerned. A peer without
 * execution permission asks for the full list once its local player spawns, and UpdateSquad merges
 * each list it receives into the squads already held. Events of single squads are passed on as
 * events of the manager, so listeners needn't follow each squad.
 */
#include "match/squads/SquadManager.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"

namespace Torvane {

REGISTER(SquadManager);

void SquadManager::Describe(Fields& f) { f("allowFriendlyFire", allowFriendlyFire); }

// The strings are the names used in the Rpc calls below, so a renamed method needs the same change
// in both places.
void SquadManager::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("RpcCreateAndJoinSquad", &SquadManager::RpcCreateAndJoinSquad);
    rpc("RpcJoinToSquad", &SquadManager::RpcJoinToSquad);
    rpc("RpcLeaveSquad", &SquadManager::RpcLeaveSquad);
    rpc("RpcFetchSquads", &SquadManager::RpcFetchSquads);
    rpc("UpdateSquad", &SquadManager::UpdateSquad);
    rpc("RpcSetMark", &SquadManager::RpcSetMark);
}

void SquadManager::WhenCreated() {
    if (BattleManager::instance) BattleManager::instance->squadManager = this;
    const auto log = [](const std::string& text) { Log::Info(DebugUtils::AddColorTag(text, Colors::Magenta)); };
    SquadAdded.Add(this,
                   [log](Ref<Squad> squad) { log(fmt::format("[Squad Manager] squad [{0}] added", squad->Id())); });
    SquadRemoved.Add(this,
                     [log](Ref<Squad> squad) { log(fmt::format("[Squad Manager] squad [{0}] removed", squad->Id())); });
    SquadMemberJoined.Add(this, [log](Ref<Squad> squad, Ref<SquadMember> member) {
        log(fmt::format("[Squad Manager] member [{0}] joined to squad [{1}]", member->NetId(), squad->Id()));
    });
    SquadMemberLeaved.Add(this, [log](Ref<Squad> squad, Ref<SquadMember> member) {
        log(fmt::format("[Squad Manager] member [{0}] leaved squad [{1}]", member->NetId(), squad->Id()));
    });
    if (const Ref<PlayerManager> players = Players())
        players->onLocalPlayerSpawned.WaitEvent(this, &SquadManager::OnLocalPlayerSpawned);
}

void SquadManager::WhenDestroyed() {
    if (const Ref<PlayerManager> players = Players())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadManager::OnLocalPlayerSpawned);
    // The members' actors may outlive this manager, so its squads must stop listening to them
    // before they go.
    for (const auto& [id, squad] : squads) squad->DetachFromMembers();
}

Ref<PlayerManager> SquadManager::Players() const { return MatchPlayers(); }

// Ending the wait before the request means that the list is asked for once, not at each later
// spawn.
void SquadManager::OnLocalPlayerSpawned() {
    if (const Ref<PlayerManager> players = Players())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &SquadManager::OnLocalPlayerSpawned);
    FetchSquads();
}

Ref<SquadMember> SquadManager::LocalPlayerSquadMember() const {
    const Ref<PlayerManager> players = Players();
    const Ref<PlayerController> local = players ? players->LocalPlayer() : nullptr;
    return local ? local->squadMember : nullptr;
}

// A missing local player gives null silently, whereas one without a squad also leaves a warning.
Ref<Squad> SquadManager::LocalPlayerSquad() const {
    const Ref<SquadMember> member = LocalPlayerSquadMember();
    if (!member) return nullptr;
    if (!member->IsInSquad()) Log::Warning("Local player hasn't squad!");
    return member->GetSquad();
}

int SquadManager::AliveSquadCount() const {
    int count = 0;
    for (const auto& [id, squad] : squads) count += squad->IsAlive();
    return count;
}

// The result doesn't own the squad; the map does, so a kept handle doesn't keep the squad
// registered.
Ref<Squad> SquadManager::FindSquad(uint8_t id) const {
    const Shared<Squad>* squad = squads.Find(id);
    return squad ? Ref<Squad>(squad->get()) : nullptr;
}

// Without a game mode manager, or outside a running game, changes are allowed even with the lock
// configured.
bool SquadManager::IsSquadChangeLocked() const {
    const Ref<GameModeManager> modes = MatchModes();
    return configs.lockSquadInGameSession && modes && modes->IsInGame();
}

// The message carries only the member's net id. Each peer picks the squad id itself, so the ids
// agree as long as the registries hold the same ids beforehand.
void SquadManager::CreateAndJoinSquad(Ref<SquadMember> member) {
    if (squads.size() >= configs.squadCountLimit)
        return Log::Warning("SquadCountLimit [{0}] reached! Can't create new one!", configs.squadCountLimit);
    if (IsSquadChangeLocked())
        return Log::Warning("Can't create squad. Squad changing restricted during active Game Session!");
    // Called directly, not through the network, so the sender id should be -1 and the ownership
    // test lets it pass.
    RpcCreateAndJoinSquad(member->NetId());
    Rpc("RpcCreateAndJoinSquad", RpcTargets::Others, member->NetId());
}

void SquadManager::JoinToSquad(Ref<Squad> squad, Ref<SquadMember> member) {
    if (!squad) return;
    if (squad->Members().size() >= configs.squadMembersLimit)
        return Log::Warning("SquadMembersLimit [{0}] reached! Can't join to squad [{1}]!", configs.squadMembersLimit,
                            squad->Id());
    if (IsSquadChangeLocked())
        return Log::Warning("Can't join to squad. Squad changing restricted during active Game Session!");
    // The sender test belongs to messages from other peers, so the local change goes straight to
    // the shared step.
    ApplyJoin(squad->Id(), member->NetId());
    Rpc("RpcJoinToSquad", RpcTargets::Others, squad->Id(), member->NetId());
}

void SquadManager::LeaveSquad(Ref<Squad> squad, Ref<SquadMember> member) {
    if (!squad) return;
    if (IsSquadChangeLocked())
        return Log::Warning("Can't leave squad. Squad changing restricted during active Game Session!");
    // The last member's leaving removes the squad.
    const auto id = squad->Id();
    ApplyLeave(id, member->NetId());
    Rpc("RpcLeaveSquad", RpcTargets::Others, id, member->NetId());
}

// Lets a peer act only for members it owns: a message from sender 7 counts if the view with the
// member's net id has owner 7. An unknown view refuses it.
bool SquadManager::IsFromMemberOwner(int memberNetId) const {
    const int sender = RpcSenderId();
    // Applied here by the requester itself.
    if (sender == -1) return true;
    const Ref<NetworkView> view = NetworkView::FindNetworkView(memberNetId);
    return view && view->OwnerNetId() == sender;
}

void SquadManager::RpcCreateAndJoinSquad(int memberNetId) {
    if (!IsFromMemberOwner(memberNetId)) return;
    // Creation fails when no free id is left, and then nobody joins.
    if (const Ref<Squad> squad = InternalCreateSquad(true)) squad->AddMember(memberNetId);
}

void SquadManager::RpcJoinToSquad(uint8_t squadId, int memberId) {
    if (IsFromMemberOwner(memberId)) ApplyJoin(squadId, memberId);
}

void SquadManager::RpcLeaveSquad(uint8_t squadId, int memberId) {
    if (IsFromMemberOwner(memberId)) ApplyLeave(squadId, memberId);
}

void SquadManager::ApplyJoin(uint8_t squadId, int memberId) {
    const Ref<Squad> squad = FindSquad(squadId);
    if (!squad) return Log::Warning("Squad [{0}] not exist!", squadId);
    squad->AddMember(memberId);
}

void SquadManager::ApplyLeave(uint8_t squadId, int memberId) {
    const Ref<Squad> squad = FindSquad(squadId);
    if (!squad) return Log::Warning("Squad [{0}] not exist!", squadId);
    squad->RemoveMember(memberId);
}

// The peer with execution permission is the source of the list and has nothing to ask for. The
// others ask the owner of this object's view and give their own net id, to which the answer goes.
void SquadManager::FetchSquads() {
    if (HasExecutionPermission()) return;
    const Ref<NetworkView> view = NetworkViewObserver();
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    if (!view || !client || !client->LocalPlayer()) return;
    Rpc("RpcFetchSquads", view->Owner(), client->LocalPlayer()->PlayerNetId());
}

TaggedList SquadManager::SquadsNetData() const {
    TaggedList records;
    for (const auto& [id, squad] : squads) records.push_back(squad->ToNetData());
    return records;
}

void SquadManager::RpcFetchSquads(int networkPlayerId) {
    // The id given must be that of the sender, so the list goes back to the peer that asked and to
    // nobody else.
    if (!HasExecutionPermission() || networkPlayerId != RpcSenderId()) return;
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    const Ref<NetworkApi::OperationsHandlers::Room> room = client ? client->GetRoom() : nullptr;
    if (const Shared<NetworkPlayer> player = room ? room->GetNetworkPlayer(networkPlayerId) : nullptr)
        Rpc("UpdateSquad", player, TaggedValue(SquadsNetData()));
}

// Sends every squad rather than the changes, because UpdateSquad takes a squad absent from the
// list as removed.
void SquadManager::ForceUpdateSquadInfo() {
    if (!HasExecutionPermission())
        return Log::Warning("Can't update squad info from networkobject without execution permission!");
    Rpc("UpdateSquad", RpcTargets::Others, TaggedValue(SquadsNetData()));
}

// Returns the lowest unused id, so ids are reused: with 0, 1 and 3 taken the next is 2. Once 0 to
// 254 are taken it gives 255, which registers one more squad; after that RegisterSquad refuses the
// duplicate.
uint8_t SquadManager::AllocateFreeSquadId() const {
    for (int id = 0; id < 255; ++id)
        if (!squads.contains(uint8_t(id))) return uint8_t(id);
    Log::Error("Squad ids count ended!");
    return 255;
}

Ref<Squad> SquadManager::InternalCreateSquad(bool destroyIfEmpty) {
    auto squad = MakeShared<Squad>(AllocateFreeSquadId());
    squad->destroyIfEmpty = destroyIfEmpty;
    // The handle is taken first because the move leaves the shared pointer empty.
    const Ref<Squad> created = squad.get();
    return RegisterSquad(std::move(squad)) ? created : nullptr;
}

// Takes ownership of the squad and refuses an id already in use.
bool SquadManager::RegisterSquad(Shared<Squad> squad) {
    const Ref<Squad> handle = squad.get();
    if (squads.contains(squad->Id())) {
        Log::Error("[Squad Manager] squad [{0}] is already registered!", squad->Id());
        // A squad built from a record has already hooked its members, so a refused one must let go
        // of them before it is dropped.
        squad->DetachFromMembers();
        return false;
    }
    squad->MemberJoined.Add(this, [this](Ref<Squad> s, Ref<SquadMember> m) { SquadMemberJoined(s, m); });
    squad->MemberLeaved.Add(this, [this](Ref<Squad> s, Ref<SquadMember> m) { SquadMemberLeaved(s, m); });
    // Squads meant to stay when empty are never subscribed, so losing the last member leaves them
    // registered.
    if (squad->destroyIfEmpty) squad->BecameEmpty.Add(this, &SquadManager::OnBecameEmpty);
    squads[squad->Id()] = std::move(squad);
    SquadAdded(handle);
    // Members added before registration joined while the manager wasn't listening, so their joins
    // are reported now. The copy lets a handler change the squad's list during the loop.
    for (const Ref<SquadMember>& member : std::vector(handle->membersList)) SquadMemberJoined(handle, member);
    return true;
}

void SquadManager::OnBecameEmpty(Ref<Squad> squad) { UnRegisterSquad(squad); }

void SquadManager::UnRegisterSquad(Ref<Squad> squad) {
    if (!squad) return;
    const auto entry = squads.find(squad->Id());
    // An equal id isn't enough: the entry must be this very squad, or a discarded one could remove
    // the squad that is registered under its id.
    if (entry == squads.end() || entry->second.get() != squad.Get()) return;
    // Kept alive until the last handler has run.
    const Shared<Squad> owned = entry->second;
    // Forwarding stops first, since the remaining members are reported by the loop below and must
    // not be reported twice.
    owned->MemberJoined.RemoveAll(this);
    owned->MemberLeaved.RemoveAll(this);
    owned->BecameEmpty.RemoveAll(this);
    for (const Ref<SquadMember>& member : std::vector(owned->membersList)) SquadMemberLeaved(squad, member);
    owned->DetachFromMembers();
    // Looked up again because the handlers just run may have changed the map. SquadRemoved follows
    // the erasure, so its listeners no longer find the squad by id.
    squads.erase(squads.find(owned->Id()));
    SquadRemoved(squad);
}

// The handles are collected first, as unregistering erases from the map being walked.
void SquadManager::ClearSquads() {
    std::vector<Ref<Squad>> registered;
    for (const auto& [id, squad] : squads) registered.push_back(squad.get());
    for (const Ref<Squad>& squad : registered) UnRegisterSquad(squad);
}

// Merges a full squad list into the registry. With squads 0, 1 and 2 held and 0, 2 and 3 received,
// 1 is unregistered, 0 and 2 are updated in place and 3 is registered. Only a local call or the
// owner of this object's view may do this.
void SquadManager::UpdateSquad(TaggedValue data) {
    if (RpcSenderId() != -1) {
        const Ref<NetworkView> view = NetworkViewObserver();
        if (!view || RpcSenderId() != view->OwnerNetId()) return;
    }
    if (!data.Is<TaggedList>()) return Log::Error("[Squad Manager] UpdateSquad: the squads are not a list");
    std::vector<Shared<Squad>> received;
    for (const TaggedValue& record : data.As<TaggedList>()) {
        Shared<Squad> squad;
        // A malformed record costs only itself; the remaining records are still applied.
        try {
            squad = Squad::FromNetData(record);
        } catch (const NetworkBase::ProtocolError& error) {
            Log::Warning("[Squad Manager] Drop a squad record: {0}", error.what());
        }
        if (squad) received.push_back(std::move(squad));
    }
    // Squads are kept by id, so that whatever holds one (points, capture points) still holds it afterwards.
    std::vector<Ref<Squad>> stale;
    for (const auto& [id, squad] : squads)
        if (std::ranges::none_of(received, [&](const Shared<Squad>& r) { return r->Id() == id; }))
            stale.push_back(squad.get());
    for (const Ref<Squad>& squad : stale) UnRegisterSquad(squad);
    // Members leave first, so that one who moves between squads ends in the new one.
    for (const Shared<Squad>& incoming : received)
        if (const Ref<Squad> kept = FindSquad(incoming->Id()))
            for (const Ref<SquadMember>& member : std::vector(kept->membersList))
                if (!incoming->IsSquadMember(member)) kept->RemoveMember(member);
    for (Shared<Squad>& incoming : received) {
        // Looked up afresh because the leaving pass may have emptied a squad and so unregistered
        // it; the incoming squad then takes its place.
        const Ref<Squad> kept = FindSquad(incoming->Id());
        if (!kept) {
            RegisterSquad(std::move(incoming));
            continue;
        }
        // AddMember hands out a colour of its own, so the colours are noted here and set again
        // after it.
        std::vector<std::pair<Ref<SquadMember>, uint8_t>> colours;
        for (const Ref<SquadMember>& member : incoming->membersList)
            if (member) colours.emplace_back(member, member->PlayerColorId());
        // The incoming squad serves only as data from here on. Its hooks must go, while those of
        // the kept squad stay, because each squad removes only its own.
        incoming->DetachFromMembers();
        // The flag may differ in the new record, so the subscription is taken off and rebuilt from
        // it below, which also prevents a second one.
        kept->BecameEmpty.RemoveAll(this);
        kept->destroyIfEmpty = incoming->destroyIfEmpty;
        for (const auto& [member, colour] : colours) {
            if (!kept->IsSquadMember(member)) {
                // AddMember doesn't take a member out of another squad, so that is done first to
                // keep each member in one squad.
                if (const Ref<Squad> previous = member->GetSquad(); previous && previous != kept)
                    previous->RemoveMember(member);
                kept->AddMember(member);
            }
            member->SetColorId(colour);
        }
        if (kept->destroyIfEmpty) kept->BecameEmpty.Add(this, &SquadManager::OnBecameEmpty);
        // The emptiness event comes only with a removal, so a squad that is already empty has to
        // be dropped by hand.
        if (kept->destroyIfEmpty && kept->Members().empty()) UnRegisterSquad(kept);
    }
}

bool SquadManager::IsLocalPlayerSquad(uint8_t squadId) const {
    const Ref<SquadMember> member = LocalPlayerSquadMember();
    return member && member->IsInSquad() && member->GetSquad() && member->GetSquad()->Id() == squadId;
}

void SquadManager::SetMark(const std::vector<Shared<NetworkPlayer>>& targets, int senderNetId, bool isActive,
                           Vector3 position) {
    // With no receivers, as when the player is alone, no message is sent.
    if (!targets.empty()) Rpc("RpcSetMark", targets, senderNetId, isActive, position);
}

// Sets the mark on this peer's copy of the sender's member; a player not registered here is
// ignored.
void SquadManager::RpcSetMark(int senderNetId, bool isActive, Vector3 position) {
    if (!IsFromMemberOwner(senderNetId)) return;
    const Ref<PlayerManager> players = Players();
    const Ref<BaseController> player = players ? players->players.ValueOr(senderNetId) : nullptr;
    if (player && player->squadMember) player->squadMember->SetMark(isActive, position);
}

} // namespace Torvane
