#include "net/transport/packets/PacketPoolItemRef.h"

#include "net/transport/packets/PacketPools.h"
#include <mutex>
#include <stdexcept>

namespace Torvane::NetworkLib {

namespace {

// A process-wide pool, made on demand if it is needed before a socket has installed one.
template <class DefaultPool> class PoolSlot {
public:
    Shared<PacketPool> Get() {
        std::scoped_lock lock(mutex);
        if (!pool) pool = MakeShared<DefaultPool>(0);
        return pool;
    }

    void Set(Shared<PacketPool> value) {
        std::scoped_lock lock(mutex);
        pool.swap(value);
    }

private:
    std::mutex mutex;
    Shared<PacketPool> pool;
};

constinit PoolSlot<OutgoingPacketPool> defaultPoolSlot;
constinit PoolSlot<OutgoingForMergingPacketPool> mergingPoolSlot;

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
    const Shared<GenericPoolBase> pool = std::move(packet->pool);
    pool->ReturnToPool(std::unique_ptr<Packet>(packet));
}

Shared<PacketPool> PooledPacket::DefaultPacketPool() { return defaultPoolSlot.Get(); }
void PooledPacket::SetDefaultPacketPool(Shared<PacketPool> pool) { defaultPoolSlot.Set(std::move(pool)); }
Shared<PacketPool> PooledPacket::PacketsForMergingPool() { return mergingPoolSlot.Get(); }
void PooledPacket::SetPacketsForMergingPool(Shared<PacketPool> pool) { mergingPoolSlot.Set(std::move(pool)); }

} // namespace Torvane::NetworkLib
