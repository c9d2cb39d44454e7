#include "net/replication/objects/RpcOperationsHandler.h"

#include "engine/core/Log.h"
#include "net/replication/objects/NetworkObjectsManager.h"
#include "net/replication/session/InstanceServerClient.h"

namespace Torvane {

REGISTER(RpcOperationsHandler);

void RpcOperationsHandler::WhenCreated() {
    const auto session = FindComponent<InstanceServerClient>();
    session->ClearNetworkData.Add(this, &RpcOperationsHandler::OnClearNetworkData);
    session->OnRpc.Add(this, &RpcOperationsHandler::OnRpc);
}

void RpcOperationsHandler::OnRpc(const EventDictionary& data) {
    NetworkBase::RpcData call = NetworkBase::RpcData::FromNetData(data);
    if (FindComponent<NetworkObjectsManager>()->IsAlreadyRegistred(call.targetNetworkObjectNetId))
        ExecuteRpc(call);
    else
        AddBufferedRpc(std::move(call));
}

void RpcOperationsHandler::ExecuteRpc(const NetworkBase::RpcData& call) {
    if (const Ref<NetworkView> view = NetworkView::FindNetworkView(call.targetNetworkObjectNetId))
        view->ExecuteRpc(call);
}

void RpcOperationsHandler::AddBufferedRpc(NetworkBase::RpcData call) {
    const int netId = call.targetNetworkObjectNetId;
    rpcCache.try_emplace(netId, NetworkBase::RpcBuffer{netId}).first->second.AddRpcData(std::move(call));
}

void RpcOperationsHandler::ExecuteAndClearBufferedRpcs(int netId) {
    if (const auto held = rpcCache.extract(netId)) ExecuteCachedRpc(held.mapped());
}

void RpcOperationsHandler::ExecuteCachedRpc(const NetworkBase::RpcBuffer& buffer) {
    for (const NetworkBase::RpcData& call : buffer.rpcDataList) ExecuteRpc(call);
}

void RpcOperationsHandler::OnClearNetworkData() {
    NetworkApi::LogReset("[RpcOperationsHandler][InstanceServer]");
    rpcCache.clear();
}

} // namespace Torvane
