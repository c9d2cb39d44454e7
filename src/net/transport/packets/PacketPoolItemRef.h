#pragma once

#include "engine/core/Shared.h"
#include "net/transport/packets/Packet.h"
#include <utility>

namespace Torvane::NetworkLib {

using PacketPool = GenericPool<Packet>;

// A counted handle to a pooled packet, the unit that every layer hands on between threads. A copy adds a reference;
// the packet returns to its pool with the last one, and keeps that pool alive until then.
class PacketPoolItemRef {
public:
    PacketPoolItemRef() = default;
    // Picks a packet. The handle is invalid when the pool gives none.
    explicit PacketPoolItemRef(Shared<PacketPool> pool);
    PacketPoolItemRef(const PacketPoolItemRef& other) : item(other.item) { IncRefCounter(); }
    PacketPoolItemRef(PacketPoolItemRef&& other) noexcept : item(std::exchange(other.item, nullptr)) {}
    ~PacketPoolItemRef() { DecRefCounter(); }

    PacketPoolItemRef& operator=(PacketPoolItemRef other) noexcept {
        std::swap(item, other.item);
        return *this;
    }

    bool IsValid() const { return item != nullptr; }
    explicit operator bool() const { return IsValid(); }
    void AssertValid() const {
        if (!item) ThrowInvalid();
    }

    // These throw on an invalid handle.
    Packet& GetPacket() const { return AssertValid(), *item; }
    Packet& operator*() const { return GetPacket(); }
    Packet* operator->() const { return &GetPacket(); }

    // Gives this handle's reference up early.
    void Dispose() { DecRefCounter(); }

private:
    [[noreturn]] static void ThrowInvalid();
    void IncRefCounter();
    void DecRefCounter();

    Packet* item = nullptr;
};

// A packet picked for one scope, and the process-wide pools that such packets come from.
class PooledPacket : public PacketPoolItemRef {
public:
    explicit PooledPacket(Shared<PacketPool> pool) : PacketPoolItemRef(std::move(pool)) {}

    static PooledPacket FromDefaultPool() { return PooledPacket(DefaultPacketPool()); }

    // The pool installed last serves the whole process, so its maker drops it and never disposes it.
    static Shared<PacketPool> DefaultPacketPool();
    static void SetDefaultPacketPool(Shared<PacketPool> pool);
    static Shared<PacketPool> PacketsForMergingPool();
    static void SetPacketsForMergingPool(Shared<PacketPool> pool);
};

} // namespace Torvane::NetworkLib
