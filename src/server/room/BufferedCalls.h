#pragma once

#include "engine/core/OrderedMap.h"
#include "net/transport/records/RpcData.h"
#include "server/Forward.h"

#include <mutex>
#include <set>

namespace Torvane::InstanceServer {

// The calls that a room replays to players who join later. They last as long as their target object, and all of them
// together stay within a bound, which no honest match comes near: past it a call still goes to those present, but is
// not kept.
class BufferedCalls {
public:
    explicit BufferedCalls(size_t byteLimit) : byteLimit(byteLimit) {}

    // `size` is what the call takes on the wire. False, with a warning the first time that its sender meets the
    // bound, when the call would take the room past it.
    bool AddBufferedRpc(const RpcData& record, size_t size);
    void RemoveBufferedRpc(int targetNetId);
    // Object by object, and for each in the order of arrival.
    std::vector<RpcData> GetBufferedRpcForTargetPlayer(int playerNetId, bool isMasterClient) const;

    size_t Count() const;
    // What the kept calls take on the wire.
    size_t Bytes() const;

private:
    struct Kept {
        RpcBuffer calls;
        size_t bytes = 0;
    };

    const size_t byteLimit;
    mutable std::mutex bufferedRpcLocker;
    OrderedMap<int, Kept> buffers;
    size_t count = 0, bytes = 0;
    // Who has been told of the bound.
    std::set<int> warnedSenders;
};

} // namespace Torvane::InstanceServer
