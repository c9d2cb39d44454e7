/*
 * Sorts each received call three ways: it runs at once if its object is registered, is dropped if
 * the object is known to be destroyed, and otherwise waits in rpcCache under its net id. Waiting
 * calls run together in ExecuteAndClearBufferedRpcs, or go by a bound, by age or with their
 * object. The order numbers in arrivals find the oldest call across all objects, and heldCalls and
 * heldBytes must change with whatever enters or leaves rpcCache.
 */
#include "net/replication/objects/RpcOperationsHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "net/replication/objects/NetworkObjectsManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/serialization/SimpleSerializer.h"

#include <algorithm>

namespace Torvane {

REGISTER(RpcOperationsHandler);

void RpcOperationsHandler::Describe(Fields& f) {
    f("maxHeldCallsPerObject", maxHeldCallsPerObject);
    f("maxHeldCalls", maxHeldCalls);
    f("maxHeldBytes", maxHeldBytes);
    f("heldCallsLifetime", heldCallsLifetime);
}

void RpcOperationsHandler::WhenCreated() {
    const auto session = FindComponent<InstanceServerClient>();
    session->ClearNetworkData.Add(this, &RpcOperationsHandler::OnClearNetworkData);
    session->OnRpc.Add(this, &RpcOperationsHandler::OnRpc);
    // Another room gives out the same ids anew. What is held stays, as it may still run there.
    session->OnLeaveRoom.Add(this, [this](const EventDictionary&) { destroyedNetIds.clear(); });
    // With nothing held there is nothing to expire. AddBufferedRpc wakes the hook again.
    SleepInHook(FrameHook::FixedUpdate);
}

void RpcOperationsHandler::OnRpc(const EventDictionary& data) {
    NetworkBase::RpcData call = NetworkBase::RpcData::FromNetData(data);
    if (FindComponent<NetworkObjectsManager>()->IsAlreadyRegistred(call.targetNetworkObjectNetId))
        ExecuteRpc(call);
    else if (destroyedNetIds.contains(call.targetNetworkObjectNetId))
        ++record.droppedAsDestroyed;
    else
        AddBufferedRpc(std::move(call), NetworkBase::SimpleSerializer::Serialize(data).size());
}

void RpcOperationsHandler::ExecuteRpc(const NetworkBase::RpcData& call) {
    if (const Ref<NetworkView> view = NetworkView::FindNetworkView(call.targetNetworkObjectNetId))
        view->ExecuteRpc(call);
}

void RpcOperationsHandler::AddBufferedRpc(NetworkBase::RpcData call, size_t bytes) {
    const int netId = call.targetNetworkObjectNetId;
    // The object's own bound comes first, as dropping one of its calls may already make room under
    // the shared bounds. With a bound of 64, the 65th call pushes out the first.
    if (const auto same = rpcCache.find(netId);
        same != rpcCache.end() && !same->second.empty() && int(same->second.size()) >= maxHeldCallsPerObject) {
        Warn(warnedOfBounds, call, "pass the bound of calls held for one object. The oldest of them are dropped");
        ++record.droppedPastBound;
        DropFront(same->second);
    }
    // A stale entry frees nothing, so only a true result of DropOldest is counted. While heldCalls
    // is above zero, arrivals still has a living entry, which DropOldest needs.
    while (heldCalls > 0 && (int(heldCalls) >= maxHeldCalls || int(heldBytes + bytes) > maxHeldBytes)) {
        Warn(warnedOfBounds, call, "pass the bound of held calls. The oldest held calls are dropped");
        if (DropOldest()) ++record.droppedPastBound;
    }
    const uint64_t order = nextOrder++;
    arrivals.push_back({order, netId});
    std::deque<Held>& calls = rpcCache[netId];
    calls.push_back({std::move(call), bytes, Time::PreciseUnscaledNow(), order});
    record.mostForOneObject = std::max(record.mostForOneObject, calls.size());
    ++heldCalls;
    heldBytes += bytes;
    record.mostCalls = std::max(record.mostCalls, heldCalls);
    record.mostBytes = std::max(record.mostBytes, heldBytes);
    WakeInHook(FrameHook::FixedUpdate);

    // Entries of calls that went by their object's bound or with their object pile up behind the living ones.
    if (arrivals.size() > 2 * heldCalls + 64) {
        // With 10 calls held, the 85th entry sets off this sweep, which leaves 10. The slack keeps
        // it rare, as it searches a queue for each entry.
        std::erase_if(arrivals, [&](const Arrival& arrival) {
            const auto held = rpcCache.find(arrival.netId);
            return held == rpcCache.end() ||
                   std::ranges::find(held->second, arrival.order, &Held::order) == held->second.end();
        });
    }
}

// Needs a queue that is not empty, and may leave an empty one in the map.
void RpcOperationsHandler::DropFront(std::deque<Held>& calls) {
    --heldCalls;
    heldBytes -= calls.front().bytes;
    calls.pop_front();
}

// Takes one entry off arrivals in either case. Order numbers grow within each queue, so a living
// entry at the front of arrivals matches the front of its object's queue. A mismatch means that
// its call has gone, even if newer calls wait under the same id.
bool RpcOperationsHandler::DropOldest() {
    const Arrival oldest = arrivals.front();
    arrivals.pop_front();
    const auto held = rpcCache.find(oldest.netId);
    if (held == rpcCache.end() || held->second.empty() || held->second.front().order != oldest.order) return false;
    DropFront(held->second);
    if (held->second.empty()) rpcCache.erase(held);
    return true;
}

void RpcOperationsHandler::FixedUpdate() {
    const double now = Time::PreciseUnscaledNow();
    while (!arrivals.empty()) {
        const Arrival oldest = arrivals.front();
        const auto held = rpcCache.find(oldest.netId);
        if (held != rpcCache.end() && !held->second.empty() && held->second.front().order == oldest.order) {
            const Held& call = held->second.front();
            // Entries are in order of arrival, so the first call that is young enough ends the
            // pass and the hook stays awake. With a lifetime of 60 s, a call from second 100 goes
            // at the first tick from second 160 on.
            if (now - call.arrival < heldCallsLifetime) return;
            Warn(warnedOfExpiry, call.call,
                 "waited for an object that never came. Those that wait too long are dropped");
            ++record.expired;
        }
        DropOldest();
    }
    SleepInHook(FrameHook::FixedUpdate);
}

// The set remembers senders, not objects, so one player's calls on many ids log a single line per
// set until OnClearNetworkData.
void RpcOperationsHandler::Warn(std::set<int>& warned, const NetworkBase::RpcData& call, std::string_view why) {
    if (warned.insert(call.ownerNetId).second)
        Log::Warning("Remote calls from player [id:{0}] for NetworkObject [netId: {1}], which is not here, {2}!",
                     call.ownerNetId, call.targetNetworkObjectNetId, why);
}

void RpcOperationsHandler::ExecuteAndClearBufferedRpcs(int netId) {
    // A view registers under the id: it is here from now on.
    destroyedNetIds.erase(netId);
    // The queue leaves the map and the counters are settled before the first call runs, so a call
    // that leads back into this class finds them in agreement.
    const auto held = rpcCache.extract(netId);
    if (!held) return;
    NetworkBase::RpcBuffer buffer{netId};
    const double now = Time::PreciseUnscaledNow();
    for (Held& call : held.mapped()) {
        record.longestWait = std::max(record.longestWait, now - call.arrival);
        heldBytes -= call.bytes;
        buffer.AddRpcData(std::move(call.call));
    }
    heldCalls -= buffer.rpcDataList.size();
    ExecuteCachedRpc(buffer);
}

void RpcOperationsHandler::ExecuteCachedRpc(const NetworkBase::RpcBuffer& buffer) {
    for (const NetworkBase::RpcData& call : buffer.rpcDataList) ExecuteRpc(call);
}

void RpcOperationsHandler::ClearBufferedRpcs(int netId) {
    const auto held = rpcCache.extract(netId);
    if (!held) return;
    for (const Held& call : held.mapped()) heldBytes -= call.bytes;
    heldCalls -= held.mapped().size();
}

void RpcOperationsHandler::ObjectDestroyed(int netId, bool known) {
    if (known) destroyedNetIds.insert(netId);
    if (const auto held = rpcCache.find(netId); held != rpcCache.end()) {
        record.droppedAsDestroyed += int64_t(held->second.size());
        ClearBufferedRpcs(netId);
    }
}

void RpcOperationsHandler::OnClearNetworkData() {
    NetworkApi::LogReset("[RpcOperationsHandler][InstanceServer]");
    if (record.mostCalls > 0 || record.droppedAsDestroyed > 0)
        Log::Info("[RpcOperationsHandler] Held at most {0} calls of {1} bytes for objects on their way, {2} for one, "
                  "the longest for {3:.2f} s before it ran; dropped {4} after their object's end, {5} past the bounds "
                  "and {6} that waited too long.",
                  record.mostCalls, record.mostBytes, record.mostForOneObject, record.longestWait,
                  record.droppedAsDestroyed, record.droppedPastBound, record.expired);
    record = {};
    // Queues, arrivals and counters must go together: a count left above zero with arrivals empty
    // could make AddBufferedRpc take the front of an empty queue.
    rpcCache.clear();
    arrivals.clear();
    heldCalls = heldBytes = 0;
    destroyedNetIds.clear();
    warnedOfBounds.clear();
    warnedOfExpiry.clear();
}

} // namespace Torvane
