/*
 * Keeps a room's replayable calls grouped by target object, with running totals of their number
 * and wire size. Adding a call raises the totals and removing an object lowers them by that
 * object's own share, so they match what is kept without a recount. One mutex guards the map, the
 * totals and the warned senders.
 */
#include "server/room/BufferedCalls.h"

#include "net/transport/ConsoleLogger.h"

namespace Torvane::InstanceServer {
namespace {

const ConsoleClassLogger callsLogger("Room");

// Me matches the player who made the call, and Others everyone else: for a call from owner 7,
// player 7 gets Me but not Others, and player 8 the reverse.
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

bool BufferedCalls::AddBufferedRpc(const RpcData& record, size_t size) {
    const std::scoped_lock lock(bufferedRpcLocker);
    // A call that lands exactly on the bound is kept: with 90 of 100 bytes used, 10 more fit and
    // 11 do not.
    if (bytes + size > byteLimit) {
        if (warnedSenders.insert(record.ownerNetId).second)
            callsLogger.Warn("Player [id:{0}] reached the room's bound of {1} bytes of buffered calls! [calls: {2}] "
                             "Later calls are not kept.",
                             record.ownerNetId, byteLimit, count);
        return false;
    }
    const int netId = record.targetNetworkObjectNetId;
    Kept& kept = buffers.try_emplace(netId, Kept{RpcBuffer{netId}}).first->second;
    kept.calls.AddRpcData(record);
    kept.bytes += size;
    bytes += size;
    ++count;
    return true;
}

void BufferedCalls::RemoveBufferedRpc(int targetNetId) {
    const std::scoped_lock lock(bufferedRpcLocker);
    const Kept* kept = buffers.Find(targetNetId);
    if (!kept) return;
    // The totals are settled first, since kept points into the entry that erase destroys.
    bytes -= kept->bytes;
    count -= kept->calls.rpcDataList.size();
    buffers.erase(targetNetId);
}

std::vector<RpcData> BufferedCalls::GetBufferedRpcForTargetPlayer(int playerNetId, bool isMasterClient) const {
    const std::scoped_lock lock(bufferedRpcLocker);
    std::vector<RpcData> calls;
    for (const auto& [netId, kept] : buffers)
        for (const RpcData& call : kept.calls.rpcDataList)
            if (IsMeantFor(call, playerNetId, isMasterClient)) calls.push_back(call);
    return calls;
}

size_t BufferedCalls::Count() const {
    const std::scoped_lock lock(bufferedRpcLocker);
    return count;
}

size_t BufferedCalls::Bytes() const {
    const std::scoped_lock lock(bufferedRpcLocker);
    return bytes;
}

} // namespace Torvane::InstanceServer
