/*
 * Reads the expected fields from group messages and throws the values away, so no state changes
 * here.
 */
#include "shell/online/MatchMakingGroup.h"

#include "net/transport/protocol/EventKey.h"

namespace Torvane {

using NetworkBase::EventKey;

REGISTER(MatchMakingGroup);

void MatchMakingGroup::OnJoinMatchMakingGroup(const EventDictionary& data) {
    data.Get<int>(EventKey::GroupMemberId);
    // Each member is a dictionary with the keys of a single join message, so one handler reads
    // both; an empty list adds nothing.
    for (const EventDictionary& member : data.Get<std::vector<EventDictionary>>(EventKey::GroupMembers))
        OnSomeoneJoinMatchMakingGroup(member);
}

void MatchMakingGroup::OnSomeoneJoinMatchMakingGroup(const EventDictionary& data) {
    data.Get<int>(EventKey::GroupMemberId);
    data.Get<std::string>(EventKey::PlayerName);
}

void MatchMakingGroup::OnSomeoneLeaveMatchMakingGroup(const EventDictionary& data) {
    data.Get<int>(EventKey::GroupMemberId);
}

} // namespace Torvane
