#pragma once

#include "engine/core/OrderedMap.h"
#include "net/transport/records/RpcData.h"
#include "server/Forward.h"

namespace Torvane::InstanceServer {

// The calls that a room replays to players who join later. They last as long as their target object, which need not
// exist at all.
class BufferedCalls {
public:
    void AddBufferedRpc(const RpcData& record);
    void RemoveBufferedRpc(int targetNetId) { buffers.erase(targetNetId); }
    // Object by object, and for each in the order of arrival.
    std::vector<RpcData> GetBufferedRpcForTargetPlayer(int playerNetId, bool isMasterClient) const;

private:
    OrderedMap<int, RpcBuffer> buffers;
};

} // namespace Torvane::InstanceServer
