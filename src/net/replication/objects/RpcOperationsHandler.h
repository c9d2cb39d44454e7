#pragma once

#include "engine/scene/Component.h"
#include "net/transport/records/RpcData.h"

#include <unordered_map>

namespace Torvane {

// Hands received remote calls to their views, and holds those whose object is not known yet.
class RpcOperationsHandler : public Component {
public:
    void ExecuteRpc(const NetworkBase::RpcData& call);
    void AddBufferedRpc(NetworkBase::RpcData call);
    void ExecuteAndClearBufferedRpcs(int netId);
    void ClearBufferedRpcs(int netId) { rpcCache.erase(netId); }
    // Each call in its order.
    void ExecuteCachedRpc(const NetworkBase::RpcBuffer& buffer);

private:
    void WhenCreated() override;
    void OnRpc(const EventDictionary& data);
    void OnClearNetworkData();

    std::unordered_map<int, NetworkBase::RpcBuffer> rpcCache;
};

} // namespace Torvane
