#pragma once

#include "engine/core/OrderedMap.h"
#include "net/transport/records/RpcData.h"
#include "server/Forward.h"

#include <mutex>

namespace Torvane::InstanceServer {

// The calls that a room replays to players who join later. They last as long as their target object, which need not
// exist at all.
class BufferedCalls {
public:
    void AddBufferedRpc(const RpcData& record);
    void RemoveBufferedRpc(int targetNetId);
    // Object by object, and for each in the order of arrival.
    std::vector<RpcData> GetBufferedRpcForTargetPlayer(int playerNetId, bool isMasterClient) const;

private:
    mutable std::mutex bufferedRpcLocker;
    OrderedMap<int, RpcBuffer> buffers;
};

} // namespace Torvane::InstanceServer
