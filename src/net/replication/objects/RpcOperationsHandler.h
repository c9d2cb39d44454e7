#pragma once

#include "engine/scene/Component.h"
#include "net/transport/records/RpcData.h"

#include <cstdint>
#include <deque>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace Torvane {

// Hands received remote calls to their views, and holds those whose object is not known yet. Anybody in the room can
// send calls on any id, so it holds only what can still run: nothing for an object that it has seen destroyed, within
// bounds that honest play stays far below, and for a while only.
class RpcOperationsHandler : public Component {
public:
    // What this peer has held, for those who watch it.
    struct HeldCallsRecord {
        size_t mostCalls = 0, mostBytes = 0, mostForOneObject = 0;
        // The longest that a call waited for its object and then ran.
        double longestWait = 0;
        int64_t droppedAsDestroyed = 0, droppedPastBound = 0, expired = 0;
    };

    // In honest play a call waits for its object only while the object is on its way, a few at a time; see
    // docs/protocol.md for what long matches of each mode hold.
    int maxHeldCallsPerObject = 64;
    int maxHeldCalls = 1024;
    // What the held calls take on the wire, all together.
    int maxHeldBytes = 256 << 10;
    float heldCallsLifetime = 60;

    void Describe(Fields& f) override;

    void ExecuteRpc(const NetworkBase::RpcData& call);
    // Past a bound the oldest call goes first, and its sender is warned once.
    void AddBufferedRpc(NetworkBase::RpcData call, size_t bytes);
    void ExecuteAndClearBufferedRpcs(int netId);
    void ClearBufferedRpcs(int netId);
    // Each call in its order.
    void ExecuteCachedRpc(const NetworkBase::RpcBuffer& buffer);
    // Calls that come for a destroyed object are dropped; those held for it go. `known` says whether this peer had
    // the object: only those are remembered, since the ids of a destroy message are anybody's to choose.
    void ObjectDestroyed(int netId, bool known);

    size_t HeldCalls() const { return heldCalls; }
    size_t HeldBytes() const { return heldBytes; }
    const HeldCallsRecord& Record() const { return record; }

private:
    struct Held {
        NetworkBase::RpcData call;
        size_t bytes;
        double arrival;
        uint64_t order;
    };
    struct Arrival {
        uint64_t order;
        int netId;
    };

    void WhenCreated() override;
    void FixedUpdate() override;
    void OnRpc(const EventDictionary& data);
    void OnClearNetworkData();
    // The oldest held call of all, when it is still held.
    bool DropOldest();
    void DropFront(std::deque<Held>& calls);
    void Warn(std::set<int>& warned, const NetworkBase::RpcData& call, std::string_view why);

    std::unordered_map<int, std::deque<Held>> rpcCache;
    // Every held call in the order of arrival; an entry whose call has gone already is passed by.
    std::deque<Arrival> arrivals;
    size_t heldCalls = 0, heldBytes = 0;
    uint64_t nextOrder = 0;
    std::unordered_set<int> destroyedNetIds;
    std::set<int> warnedOfBounds, warnedOfExpiry;
    HeldCallsRecord record;
};

} // namespace Torvane
