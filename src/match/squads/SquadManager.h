/*
 * Declares the networked registry that files a match's squads under one-byte ids. Calls made on a
 * peer take references to squads and members, while the Rpc versions take squad ids and net ids,
 * since a reference means nothing on another machine. The outcome comes back through the events: a
 * SquadMember changes its own state when SquadMemberJoined or SquadMemberLeaved names it, not when
 * it sends a request.
 */
#pragma once

#include "engine/core/OrderedMap.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "match/squads/Squad.h"
#include "net/replication/objects/NetworkBehaviour.h"

namespace Torvane {

class GameModeManager;
class PlayerManager;
class PlayerController;

// The limits of the squad registry.
struct SquadManagerConfigs {
    uint8_t squadCountLimit = 16;
    uint8_t squadMembersLimit = 4;
    bool lockSquadInGameSession = false;
};

// The match's registry of squads. Its owner, the master client, holds the registry that every other peer follows.
class SquadManager : public NetworkBehaviour {
public:
    // While false, negative effects spare squad mates.
    RemoteSettableBool allowFriendlyFire{"allow_friendly_fire", false};
    SquadManagerConfigs configs;
    Event<Ref<Squad>> SquadAdded, SquadRemoved;
    // Each SquadMember listens to both events for the whole match, so a handler must compare the
    // second argument with itself before it acts.
    Event<Ref<Squad>, Ref<SquadMember>> SquadMemberJoined, SquadMemberLeaved;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    // In the order of registration.
    const OrderedMap<uint8_t, Shared<Squad>>& Squads() const { return squads; }
    Ref<SquadMember> LocalPlayerSquadMember() const;
    Ref<Squad> LocalPlayerSquad() const;
    int AliveSquadCount() const;
    Ref<Squad> FindSquad(uint8_t id) const;

    void CreateAndJoinSquad(Ref<SquadMember> member);
    void JoinToSquad(Ref<Squad> squad, Ref<SquadMember> member);
    void LeaveSquad(Ref<Squad> squad, Ref<SquadMember> member);
    void FetchSquads();
    void ForceUpdateSquadInfo();
    Ref<Squad> InternalCreateSquad(bool destroyIfEmpty);
    bool RegisterSquad(Shared<Squad> squad);
    void UnRegisterSquad(Ref<Squad> squad);
    void ClearSquads();
    bool IsSquadIdUsed(uint8_t id) const { return squads.contains(id); }
    uint8_t AllocateFreeSquadId() const;
    // A null squad gives false before its id is read.
    bool IsLocalPlayerSquad(Ref<Squad> squad) const { return squad && IsLocalPlayerSquad(squad->Id()); }
    bool IsLocalPlayerSquad(uint8_t squadId) const;
    void SetMark(const std::vector<Shared<NetworkPlayer>>& targets, int senderNetId, bool isActive, Vector3 position);

    void RpcCreateAndJoinSquad(int memberNetId);
    void RpcJoinToSquad(uint8_t squadId, int memberId);
    void RpcLeaveSquad(uint8_t squadId, int memberId);
    void RpcFetchSquads(int networkPlayerId);
    void UpdateSquad(TaggedValue data);
    void RpcSetMark(int senderNetId, bool isActive, Vector3 position);
    // Sides are fixed while a match runs, where the configuration says so.
    bool IsSquadChangeLocked() const;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned();
    void OnBecameEmpty(Ref<Squad> squad);
    void ApplyJoin(uint8_t squadId, int memberId);
    void ApplyLeave(uint8_t squadId, int memberId);
    bool IsFromMemberOwner(int memberNetId) const;
    TaggedList SquadsNetData() const;
    Ref<PlayerManager> Players() const;

    // The key is the id that IsSquadIdUsed tests. Being a single byte, it can tell at most 256
    // squads apart, whatever squadCountLimit is set to.
    OrderedMap<uint8_t, Shared<Squad>> squads;
};

} // namespace Torvane
