// Reads any bytes as a regular-data record, and every part of it that the client and the relay read.
#include "fuzz/FuzzInput.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include "net/transport/records/TransformViewData.h"
#include "net/transport/serialization/PacketReader.h"

#include <cstdlib>

using namespace Torvane::NetworkLib;
using namespace Torvane::NetworkBase;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Torvane::Fuzzing::SilenceLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto pool = Torvane::MakeShared<OutgoingPacketPool>(4);
    // One parsed record for every input, as the relay keeps one per thread.
    static NetworkPlayerRegularData record;
    const PooledPacket packet(pool);
    if (!packet->FromUserBytes({data, size})) return 0;
    PacketReader reader(*packet);
    try {
        if (!record.ReadFrom(reader)) return 0;
    } catch (const ProtocolError&) {
        return 0; // a key twice in one dictionary
    }

    const uint8_t* const begin = packet->UserDataPtr();
    const uint8_t* const end = begin + packet->UserDataLength();
    volatile float sink = 0;
    for (const NetworkViewRegularData& view : record.NetworkViews()) {
        const auto block = view.RawMemBlock;
        if (block.data() < begin || block.data() + block.size() > end) abort();
        for (int key = 0; key < 16; ++key) sink = sink + view.TransformViewDictReader.GetFloat4(uint8_t(key));
        for (const NetworkComponentRegularData& component : view.NetworkComponents())
            for (const auto& [key, item, nested] : component.DictReader.Entries())
                if (!item.empty() && (item.data() < begin || item.data() + item.size() > end)) abort();
        if (record.FindNetworkViewIndex(view.Id) < 0) abort();
    }
    if (record.PositionNetworkViewId >= 0 &&
        record.NetworkViews()[record.PositionNetworkViewIndex].Id != record.PositionNetworkViewId)
        abort();
    return 0;
}
