// A session's requests about network objects, and its remote calls.
#include "engine/core/Clock.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/serialization/SimpleSerializer.h"
#include "server/ServerContext.h"
#include "server/room/Room.h"
#include "server/session/ServerPeer.h"

namespace Torvane::InstanceServer::ServerClient {
namespace {

// Any member can send these as often as he likes.
LineRateLimit strayBufferedCalls, strayCalls, tooFastCalls;

} // namespace

void ServerPeer::OnRpc(const RequestMessage& request, Logic::Room& room) {
    if (!AdmitCall(request.rawData.size(), room)) return;
    const EventDictionary& data = request.data;
    const RpcData call = RpcData::FromNetData(data);
    if (call.ownerNetId != PlayerNetId()) return;
    const int netId = call.targetNetworkObjectNetId;
    // Such a call can run nowhere, yet every receiver would hold it until its object came. Ids reach the room before
    // anybody's calls on them: the room gives out those of the objects made in play, and the master client registers
    // those of the scene as soon as he joins. A call made before its object had an id carries -1, and is no fault.
    if (!room.Objects().HasHeld(netId)) {
        ++callsOnNoObject;
        if (netId >= 0)
            logger.Warn(strayCalls,
                        "Player [id:{0}] sent a remote call on NetworkObject [netId: {1}], which the room has never "
                        "held! It goes to nobody.",
                        PlayerNetId(), netId);
        return;
    }
    // A call kept for an object that the room does not hold would never go: only its destruction drops a buffer.
    // Those present still hear it.
    if (call.IsBuffered() && !room.Objects().GetNetworkObjectOwnerNetId(netId))
        logger.Warn(strayBufferedCalls,
                    "Player [id:{0}] sent a buffered call on NetworkObject [netId: {1}], which the room does not hold! "
                    "It is not kept.",
                    PlayerNetId(), netId);
    else if (call.IsBuffered())
        room.Calls().AddBufferedRpc(call, SimpleSerializer::Serialize(data).size());

    constexpr auto Code = MessageContentCode::Rpc;
    switch (call.BaseTargets()) {
    case RpcTargets::All: return SendTo(RoomPlayers::All, Code, data);
    case RpcTargets::Me: return SendTo(RoomPlayers::Me, Code, data);
    case RpcTargets::Others: return SendTo(RoomPlayers::Others, Code, data);
    case RpcTargets::MasterClient: return SendTo(RoomPlayers::MasterClient, Code, data);
    case RpcTargets::Custom: return SendEventMessage(data, Code, room.GetPlayers(call.targetPlayerNetIds));
    default: return logger.Warn("RPC on {0} is not implemented!", int(call.targets));
    }
}

bool ServerPeer::AdmitCall(size_t bytes, const Logic::Room& room) {
    const double now = Clock::Seconds();
    while (!lastSecondsCalls.empty() && now - lastSecondsCalls.front().first >= 1) {
        lastSecondsBytes -= lastSecondsCalls.front().second;
        lastSecondsCalls.pop_front();
    }
    const int64_t places = room.Config().maxPlayers;
    const int64_t mostCalls = server.settings.MaxCallsPerSecondPerPlace * places,
                  mostBytes = server.settings.MaxCallBytesPerSecondPerPlace * places;
    if (int64_t(lastSecondsCalls.size()) >= mostCalls || int64_t(lastSecondsBytes + bytes) > mostBytes) {
        ++callsHeldBack;
        logger.Warn(tooFastCalls,
                    "Player [id:{0}] sends remote calls faster than {1} or {2} bytes a second! Those past it go to "
                    "nobody.",
                    PlayerNetId(), mostCalls, mostBytes);
        return false;
    }
    lastSecondsCalls.emplace_back(now, bytes);
    lastSecondsBytes += bytes;
    mostCallsInASecond = std::max<int64_t>(mostCallsInASecond, int64_t(lastSecondsCalls.size()));
    mostCallBytesInASecond = std::max<int64_t>(mostCallBytesInASecond, int64_t(lastSecondsBytes));
    return true;
}

void ServerPeer::OnInstantiateNetworkObject(const EventDictionary& data, Logic::Room& room) {
    const int instantiationId = data.Get<int>(EventKey::InstantiationId);
    EventDictionary announcement =
        room.Objects().AddNetworkObject(NetworkObject::FromRequest(data, PlayerNetId())).ToNetData();
    announcement.Add(EventKey::InstantiationId, instantiationId);
    SendTo(RoomPlayers::All, MessageContentCode::InstantiateNetworkObject, announcement);
}

void ServerPeer::OnInitializeStaticNetworkObjects(const RequestMessage& request, Logic::Room& room) {
    if (!IsMasterClient())
        return logger.Warn("Player [id:{0}] is not the master client and may not register static objects!",
                           PlayerNetId());

    std::vector<NetworkObject> objects;
    for (const TaggedValue& entry : request.data[EventKey::StaticObjects].As<TaggedList>()) {
        const EventDictionary& description = entry.As<EventDictionary>();
        objects.push_back(NetworkObject::FromRequest(description, PlayerNetId()));
        objects.back().netId = description.Get<int>(EventKey::NetworkObjectId);
        objects.back().isStatic = true;
    }

    TaggedList results;
    for (const NetworkObject& object : objects) {
        EventDictionary result{{EventKey::NetworkObjectId, object.netId}, {EventKey::OwnerId, PlayerNetId()}};
        if (room.Objects().CheckNetworkObjectOnDestroyed(object.netId)) {
            logger.Warn(
                "Cannot initialize static NetworkObject [netId:{0}] cause NetworkObject was destroyed in current room!",
                object.netId);
            result.Add(EventKey::IsDestroyed, true);
        } else if (room.Objects().AddStaticNetworkObject(object)) {
            // A player who joined after the master client but before this registration was welcomed without the
            // scene's objects; he is told of each here, as a later joiner is told in his welcome.
            SendTo(RoomPlayers::Others, MessageContentCode::InitializeCachedNetworkObject, object.ToNetData());
        }
        results.push_back(result);
    }
    request.SendResponse(EventDictionary{{EventKey::StaticObjects, results}});
}

void ServerPeer::OnChangeNetworkObjectOwner(const EventDictionary& data, Logic::Room& room) {
    const int netId = data.Get<int>(EventKey::NetworkObjectId);
    if (!MayControl(netId, room)) return;
    room.Objects().ChangeNetworkObjectOwnerNetId(data.Get<int>(EventKey::OwnerId), netId);
    SendTo(RoomPlayers::All, MessageContentCode::ChangeNetworkObjectOwner, data);
}

void ServerPeer::OnChangeNetworkObjectParameters(const EventDictionary& data, Logic::Room& room) {
    const int netId = data.Get<int>(EventKey::NetworkObjectId);
    if (!MayControl(netId, room)) return;
    const auto& changes = data[EventKey::NetworkObjectParameters].As<EventDictionary>();
    SendTo(RoomPlayers::All, MessageContentCode::ChangeNetworkObjectParameters,
           {{EventKey::NetworkObjectId, netId},
            {EventKey::NetworkObjectParameters, room.Objects().ChangeNetworkObjectParameters(netId, changes)}});
}

void ServerPeer::OnDestroyNetworkObject(const EventDictionary& data, Logic::Room& room) {
    const int netId = data.Get<int>(EventKey::NetworkObjectId);
    const TaggedValue& parameters = data[EventKey::DestroyParameters];
    if (!MayControl(netId, room)) return;
    room.RemoveNetworkObject(netId);
    SendTo(RoomPlayers::All, MessageContentCode::DestroyNetworkObject,
           {{EventKey::NetworkObjectId, netId}, {EventKey::DestroyParameters, parameters}});
}

// An object obeys its owner and the master client. One that the room does not know has nobody to protect.
bool ServerPeer::MayControl(int netId, const Logic::Room& room) const {
    if (IsMasterClient() || room.Objects().GetNetworkObjectOwnerNetId(netId).value_or(PlayerNetId()) == PlayerNetId())
        return true;
    logger.Warn("Player [id:{0}] does not own NetworkObject [netId: {1}]!", PlayerNetId(), netId);
    return false;
}

void ServerPeer::SendChangeNetworkObjectOwner(int networkObjectNetId, int newOwnerId) {
    SendTo(RoomPlayers::All, MessageContentCode::ChangeNetworkObjectOwner,
           {{EventKey::OwnerId, newOwnerId}, {EventKey::NetworkObjectId, networkObjectNetId}});
}

} // namespace Torvane::InstanceServer::ServerClient
