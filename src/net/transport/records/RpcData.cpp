/*
 * Converts a remote call to and from its keyed dictionary. Both directions ask NamesItsPlayers
 * whether a player list belongs to the call, so writer and reader agree on when that key is
 * present.
 */
#include "net/transport/records/RpcData.h"

#include "net/transport/protocol/EventKey.h"

namespace Torvane::NetworkBase {
namespace {

bool NamesItsPlayers(RpcTargets targets) {
    return targets == RpcTargets::Custom || targets == RpcTargets::CustomBuffered;
}

} // namespace

EventDictionary RpcData::ToNetData() const {
    EventDictionary data{{EventKey::OwnerId, ownerNetId},
                         {EventKey::NetworkObjectId, targetNetworkObjectNetId},
                         {EventKey::RpcMethodName, methodName},
                         {EventKey::RpcTargets, targets},
                         {EventKey::RpcParameters, parameters}};
    // For other targets the key is absent, and any ids in the set are not sent.
    if (NamesItsPlayers(targets)) data.Add(EventKey::RpcTargetPlayers, targetPlayerNetIds);
    return data;
}

RpcData RpcData::FromNetData(const EventDictionary& data) {
    RpcData call;
    call.ownerNetId = data.Get<int>(EventKey::OwnerId);
    call.targetNetworkObjectNetId = data.Get<int>(EventKey::NetworkObjectId);
    call.methodName = data.Get<std::string>(EventKey::RpcMethodName);
    call.targets = data.Get<RpcTargets>(EventKey::RpcTargets);
    call.parameters = data[EventKey::RpcParameters].As<TaggedList>();
    if (NamesItsPlayers(call.targets)) {
        call.targetPlayerNetIds = data.Get<std::set<int>>(EventKey::RpcTargetPlayers);
        // Turns 104 into 4, so IsBuffered() is false afterwards; the other buffered targets, such
        // as AllBuffered, keep their mark.
        call.targets = RpcTargets::Custom;
    }
    return call;
}

} // namespace Torvane::NetworkBase
