/*
 * Keeps one actor's side of its squad membership in step with the squad registry. The create, join
 * and leave requests check the current state and pass on to SquadManager without touching the
 * fields; those change in the handlers of the manager's events. SquadUtility answers ally
 * questions about any networked object by finding the player with the same net id and asking its
 * member.
 */
#include "match/squads/SquadMember.h"

#include "actors/BaseController.h"
#include "engine/core/Log.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "shell/data/GameData.h"

namespace Torvane {

REGISTER(SquadMember);

void SquadMember::WhenCreated() {
    ActorComponent::WhenCreated();
    if (const Ref<SquadManager> manager = MatchSquads()) {
        manager->SquadMemberJoined.Add(this, &SquadMember::OnSquadMemberJoined);
        manager->SquadMemberLeaved.Add(this, &SquadMember::OnSquadMemberLeaved);
    }
}

void SquadMember::WhenDestroyed() {
    if (const Ref<SquadManager> manager = MatchSquads()) {
        manager->SquadMemberJoined.RemoveAll(this);
        manager->SquadMemberLeaved.RemoveAll(this);
    }
}

void SquadMember::OnSquadMemberJoined(Ref<Squad> joined, Ref<SquadMember> member) {
    if (member != this) return;
    // The fields are written before SquadJoined is raised, so listeners that call GetSquad or
    // IsInSquad already see the new squad.
    isInSquad = true;
    squad = joined;
    SquadJoined(joined, this);
}

void SquadMember::OnSquadMemberLeaved(Ref<Squad> left, Ref<SquadMember> member) {
    if (member != this) return;
    isInSquad = false;
    // Cleared before the event, so a listener finds the old squad only in the first argument.
    squad = nullptr;
    SquadLeaved(left, this);
}

void SquadMember::SetMarkPosition(Vector3 position) {
    // Distances are compared squared, so 0.25 means half a unit. With an active mark at (10, 0,
    // 10), a new one at (10.3, 0, 10) gives 0.09 and switches it off, while (11, 0, 10) gives 1
    // and moves it. Without an active mark the distance is ignored and the mark goes on.
    const bool isActive = !(IsMark && SqrMagnitude(markPosition - position) <= sqrMarkEpsilon);
    IsMark = isActive;
    markPosition = position;
    OnMarkSet(this, isActive, position);
}

void SquadMember::SetMark(bool isMark, Vector3 position) {
    IsMark = isMark;
    markPosition = position;
}

void SquadMember::SetColorId(uint8_t colorId) {
    playerColorId = colorId;
    const Ref<GameData> data = GameData::Current();
    // The id is kept even without a colour library; playerColor then stays as it was.
    if (data && data->squadColorsLibrary) playerColor = data->squadColorsLibrary->GetColor(colorId);
}

void SquadMember::CreateSquad() {
    if (isInSquad) return Log::Info("Member [{0}] already in squad [{1}]!", NetId(), squad ? squad->Id() : 255);
    if (const Ref<SquadManager> manager = MatchSquads()) manager->CreateAndJoinSquad(this);
}

void SquadMember::JoinToSquad(Ref<Squad> squadToJoin) {
    if (isInSquad) return Log::Info("Member [{0}] already in squad [{1}]!", NetId(), squad ? squad->Id() : 255);
    if (const Ref<SquadManager> manager = MatchSquads()) manager->JoinToSquad(squadToJoin, this);
}

void SquadMember::LeaveSquad() {
    if (!isInSquad) return Log::Info("Member [{0}] isn't in squad!", NetId());
    if (const Ref<SquadManager> manager = MatchSquads()) manager->LeaveSquad(squad, this);
}

bool SquadMember::IsAlly(int netId) const {
    if (netId == NetId() || !isInSquad || !squad) return false;
    return squad->IsSquadMember(netId);
}

namespace SquadUtility {

Ref<SquadMember> TryGetSquadMember(const INetworkIdentifiable& object) {
    const Ref<PlayerManager> players = MatchPlayers();
    const Ref<BaseController> player = players ? players->players.ValueOr(object.NetId()) : nullptr;
    return player ? player->squadMember : nullptr;
}

bool IsAlly(const INetworkIdentifiable& first, const INetworkIdentifiable& second) {
    return IsAlly(first, second.NetId());
}

bool IsAlly(const INetworkIdentifiable& first, int secondNetId) {
    // Only the first object has to be found among the players. The second is just an id that the
    // squad looks for in its own list.
    const Ref<SquadMember> member = TryGetSquadMember(first);
    return member && member->IsAlly(secondNetId);
}

} // namespace SquadUtility

} // namespace Torvane
