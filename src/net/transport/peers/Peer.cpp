#include "net/transport/peers/Peer.h"

#include "engine/platform/Setting.h"

#include <thread>

namespace Torvane::NetworkLib {

namespace {

const Setting<float> SimulatedLoss{"net.simulate.loss", 0, "Share of arriving datagrams to drop, 0 to 1"};
const Setting<int> SimulatedDelay{"net.simulate.delay_ms", 0, "Milliseconds by which to delay arriving datagrams"};
const Setting<int> SimulatedJitter{"net.simulate.jitter_ms", 0, "Up to so many more milliseconds of delay"};

} // namespace

Peer::~Peer() { Peer::Shutdown(); }

bool Peer::Initialized() const {
    std::scoped_lock lock(locker);
    return peerPtr != nullptr;
}

bool Peer::IsDisposed() const {
    std::scoped_lock lock(locker);
    return isDisposed;
}

PeerInfo Peer::OwnPeerInfo() const {
    std::scoped_lock lock(locker);
    if (!peerPtr) return {};
    return {peerApi.GetOwnGuid(peerPtr), peerApi.GetOwnAddress(peerPtr), peerApi.GetOwnPort(peerPtr)};
}

bool Peer::CreateIncomingPoolAndQueue(void* handle) {
    if (!handle) return false;
    peerPtr = handle;
    incomingPool = peerApi.CreateIncomingPacketPool(peerPtr);

    const NetworkSimulatorParams simulated{SimulatedLoss.Get(), SimulatedDelay.Get(), SimulatedJitter.Get()};
    if (simulated.Packetloss > 0 || simulated.MinExtraPing > 0 || simulated.ExtraPingVariance > 0)
        ApplyNetworkSimulator(simulated);
    return true;
}

void Peer::Shutdown() {
    std::scoped_lock lock(locker);
    if (!peerPtr) return;
    for (wakeup.Raise(); waiters > 0;) std::this_thread::yield();
    incomingQueue.clear();
    std::exchange(incomingPool, nullptr)->Dispose();
    peerApi.DestroyPeer(std::exchange(peerPtr, nullptr));
}

void Peer::Dispose() {
    std::scoped_lock lock(locker);
    Shutdown();
    isDisposed = true;
}

void Peer::Update() {
    std::scoped_lock lock(locker);
    while (void* native = peerPtr ? peerApi.ReceivePacket(peerPtr) : nullptr) {
        const PeerInfo sender{peerApi.PacketGetGUID(native), peerApi.PacketGetSenderAddress(native),
                              peerApi.PacketGetSenderPort(native)};
        PacketPoolItemRef packet = incomingPool->PickAndSetupPacketFromNativeData(
            native, peerApi.PacketGetData(native), peerApi.PacketGetLength(native), sender);
        if (packet)
            ProcessIncomingPacket(std::move(packet));
        else
            peerApi.DeallocatePacket(peerPtr, native);
    }
}

void Peer::ProcessIncomingPacket(PacketPoolItemRef incomingPacket) {
    incomingQueue.push_back(std::move(incomingPacket));
}

void Peer::AwaitTraffic(std::chrono::milliseconds upTo) {
    void* handle = nullptr;
    {
        std::scoped_lock lock(locker);
        if (peerPtr) ++waiters;
        handle = peerPtr;
    }
    if (!handle) return IPeer::AwaitTraffic(upTo);
    wakeup.Lower(peerApi.WaitForTraffic(handle, wakeup.Handle(), int32_t(upTo.count())));
    --waiters;
}

PacketPoolItemRef Peer::ReceivePacket() {
    std::scoped_lock lock(locker);
    if (incomingQueue.empty()) return {};
    PacketPoolItemRef packet = std::move(incomingQueue.front());
    incomingQueue.pop_front();
    return packet;
}

bool Peer::Send(uint64_t guid, const PacketPoolItemRef& packet, PacketPriority priority, PacketReliability reliability,
                bool broadcast) {
    std::scoped_lock lock(locker);
    return peerPtr && peerApi.SendData(peerPtr, guid, packet->DataPtr(), packet->DataLength(),
                                       PeerApi::ConvertPacketPriority(priority),
                                       PeerApi::ConvertPacketReliability(reliability), 0, broadcast) != 0;
}

void Peer::ApplyNetworkSimulator(const NetworkSimulatorParams& simulatorParams) {
    std::scoped_lock lock(locker);
    if (!peerPtr) return;
    peerApi.ApplyNetworkSimulator(peerPtr, simulatorParams.Packetloss, simulatorParams.MinExtraPing,
                                  simulatorParams.ExtraPingVariance);
}

} // namespace Torvane::NetworkLib
