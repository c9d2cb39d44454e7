/*
 * Counts the handles to a pooled packet and sends it home when the last one goes. The picking
 * constructor ties packet and pool together, copies and drops move the counter, and the final drop
 * unties them. Two process-wide slots hold the default and merging pools.
 */
#include "net/transport/packets/PacketPoolItemRef.h"

#include "net/transport/SharedSlot.h"
#include "net/transport/packets/PacketPools.h"
#include <stdexcept>

namespace Torvane::NetworkLib {

namespace {

constinit SharedSlot<PacketPool> defaultPoolSlot, mergingPoolSlot;

// Makes a pool if one is needed before a socket has installed its own.
template <class Pool> Shared<PacketPool> InstalledPool(SharedSlot<PacketPool>& slot) {
    Shared<PacketPool> pool = slot.Get();
    // A pool made here starts with no packets and makes its first at the first pick.
    if (!pool) slot.Set(pool = MakeShared<Pool>(0));
    return pool;
}

} // namespace

PacketPoolItemRef::PacketPoolItemRef(Shared<PacketPool> pool) : item(pool->PickFromPool().release()) {
    if (!item) return;
    item->pool = std::move(pool);
    item->refCounter.store(1, std::memory_order_relaxed);
}

void PacketPoolItemRef::ThrowInvalid() {
    throw std::logic_error("GenericPoolItemRef.Attempting to operate with invalid Ref");
}

void PacketPoolItemRef::IncRefCounter() {
    if (item) item->refCounter.fetch_add(1, std::memory_order_relaxed);
}

void PacketPoolItemRef::DecRefCounter() {
    Packet* packet = std::exchange(item, nullptr);
    if (!packet || packet->refCounter.fetch_sub(1, std::memory_order_acq_rel) > 1) return;
    // The pool reference leaves the packet before the return: a waiting packet that held its own
    // pool would keep it alive forever. The local copy keeps the pool alive through the call, even
    // if this packet held the last reference.
    const Shared<GenericPoolBase> pool = std::move(packet->pool);
    pool->ReturnToPool(std::unique_ptr<Packet>(packet));
}

Shared<PacketPool> PooledPacket::DefaultPacketPool() { return InstalledPool<OutgoingPacketPool>(defaultPoolSlot); }
void PooledPacket::SetDefaultPacketPool(Shared<PacketPool> pool) { defaultPoolSlot.Set(std::move(pool)); }
Shared<PacketPool> PooledPacket::PacketsForMergingPool() {
    return InstalledPool<OutgoingForMergingPacketPool>(mergingPoolSlot);
}
void PooledPacket::SetPacketsForMergingPool(Shared<PacketPool> pool) { mergingPoolSlot.Set(std::move(pool)); }

} // namespace Torvane::NetworkLib
