// Splits any bytes as a merged datagram, and reads every sub-packet to its end.
#include "fuzz/FuzzInput.h"
#include "net/transport/packets/PacketPools.h"

#include <cstdlib>

using namespace Torvane::NetworkLib;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvane::Fuzzing::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto pool = Torvane::MakeShared<OutgoingPacketPool>(4);
    static std::vector<Packet*> subPackets;
    const PooledPacket packet(pool);
    if (!packet->FromUserBytes({data, size})) return 0;
    packet->DataPtr()[0] = uint8_t(MessageID::ID_USER_MERGED_PACKET_ENUM);
    if (!packet->SplitMergedPacket(subPackets)) abort();

    const uint8_t* const begin = packet->UserDataPtr();
    const uint8_t* const end = begin + packet->UserDataLength();
    for (const Packet* sub : subPackets) {
        const auto bytes = sub->UserData();
        // Every view lies inside the datagram, after the three bytes of its record's head.
        if (!bytes.empty() && (bytes.data() < begin + 3 || bytes.data() + bytes.size() > end)) abort();
        volatile uint8_t sum = 0;
        for (const uint8_t byte : bytes) sum = uint8_t(sum + byte);
        if (sub->UserDelayMiliseconds > 255) abort();
    }
    if (size > 0 && subPackets.empty()) abort();
    return 0;
}
