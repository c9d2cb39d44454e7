#pragma once

#include "net/transport/protocol/RpcTargets.h"
#include "net/transport/serialization/TaggedValue.h"

#include <set>
#include <string>
#include <vector>

namespace Torvane::NetworkBase {

// One remote procedure call.
struct RpcData {
    static constexpr uint8_t BufferedRpcTargetsLimit = 100;

    // The calling player.
    int ownerNetId = 0;
    int targetNetworkObjectNetId = 0;
    std::string methodName;
    RpcTargets targets = RpcTargets::All;
    // Only for the custom targets.
    std::set<int> targetPlayerNetIds;
    TaggedList parameters;

    bool IsBuffered() const { return uint8_t(targets) >= BufferedRpcTargetsLimit; }
    // The targets without their buffered mark.
    RpcTargets BaseTargets() const {
        return RpcTargets(uint8_t(targets) - (IsBuffered() ? BufferedRpcTargetsLimit : 0));
    }

    EventDictionary ToNetData() const;
    // A CustomBuffered call reads back as Custom.
    static RpcData FromNetData(const EventDictionary& data);
};

// The calls kept for one object, in the order of their arrival.
struct RpcBuffer {
    int targetNetId = 0;
    std::vector<RpcData> rpcDataList;

    void AddRpcData(RpcData record) { rpcDataList.push_back(std::move(record)); }
};

} // namespace Torvane::NetworkBase
