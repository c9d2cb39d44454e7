#include "server/room/BufferedCalls.h"

namespace Torvane::InstanceServer {
namespace {

bool IsMeantFor(const RpcData& call, int playerNetId, bool isMasterClient) {
    switch (call.BaseTargets()) {
    case RpcTargets::All: return true;
    case RpcTargets::Me: return call.ownerNetId == playerNetId;
    case RpcTargets::Others: return call.ownerNetId != playerNetId;
    case RpcTargets::MasterClient: return isMasterClient;
    case RpcTargets::Custom: return call.targetPlayerNetIds.contains(playerNetId);
    default: return false;
    }
}

} // namespace

void BufferedCalls::AddBufferedRpc(const RpcData& record) {
    const std::scoped_lock lock(bufferedRpcLocker);
    const int netId = record.targetNetworkObjectNetId;
    buffers.try_emplace(netId, RpcBuffer{netId}).first->second.AddRpcData(record);
}

void BufferedCalls::RemoveBufferedRpc(int targetNetId) {
    const std::scoped_lock lock(bufferedRpcLocker);
    buffers.erase(targetNetId);
}

std::vector<RpcData> BufferedCalls::GetBufferedRpcForTargetPlayer(int playerNetId, bool isMasterClient) const {
    const std::scoped_lock lock(bufferedRpcLocker);
    std::vector<RpcData> calls;
    for (const auto& [netId, buffer] : buffers)
        for (const RpcData& call : buffer.rpcDataList)
            if (IsMeantFor(call, playerNetId, isMasterClient)) calls.push_back(call);
    return calls;
}

} // namespace Torvane::InstanceServer
