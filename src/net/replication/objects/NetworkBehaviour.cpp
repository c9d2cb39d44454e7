/*
 * Sends remote calls through the session under the object's net id, and tells a running call who
 * sent it. Both ways of sending pass through CanSendRpc, and a call that fails there is dropped,
 * not kept for later. The sender checks all rest on RpcSenderId.
 */
#include "net/replication/objects/NetworkBehaviour.h"

#include "engine/core/Log.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"

namespace Torvane {

int NetworkBehaviour::RpcSenderId() const { return NetworkViewObserver() ? NetworkViewObserver()->rpcSenderId : -1; }

// Needs a session with a room. A sender whom the room cannot find counts as not the master.
bool NetworkBehaviour::IsRpcFromMasterClient() const {
    const Shared<NetworkPlayer> sender = InstanceServerClient::Instance()->GetRoom()->GetNetworkPlayer(RpcSenderId());
    return sender && sender->IsMasterClient();
}

bool NetworkBehaviour::IsRpcFromOwner() const {
    const Ref<NetworkView> view = NetworkViewObserver();
    const Shared<NetworkPlayer> owner = view ? view->Owner() : nullptr;
    // If player 3 sends a call and player 5 owns the view when it runs, the answer is false.
    return owner && owner->PlayerNetId() == RpcSenderId();
}

// A component without a view also reads -1, and so counts as a local call.
bool NetworkBehaviour::IsCallFromOwner() const { return RpcSenderId() == -1 || IsRpcFromOwner(); }

bool NetworkBehaviour::CanSendRpc(const std::string& methodName) const {
    if (IsControlledDestroying())
        Log::Warning("Can't send RPC [{0}] cause NetworkView [netId: {1}] is destroying!", methodName, NetId());
    return !IsControlledDestroying() && InstanceServerClient::Instance();
}

void NetworkBehaviour::SendRpc(const std::string& methodName, RpcTargets targets, TaggedList parameters) {
    if (CanSendRpc(methodName))
        InstanceServerClient::Instance()->Rpc(NetId(), methodName, targets, std::move(parameters));
}

void NetworkBehaviour::SendRpc(const std::string& methodName, std::vector<Shared<NetworkPlayer>> targetPlayers,
                               TaggedList parameters) {
    // A player who has left is no target.
    std::erase(targetPlayers, nullptr);
    // An empty list ends here before CanSendRpc, so it logs no warning.
    if (!targetPlayers.empty() && CanSendRpc(methodName))
        InstanceServerClient::Instance()->Rpc(NetId(), methodName, targetPlayers, std::move(parameters));
}

} // namespace Torvane
