#pragma once

#include <DetourNavMesh.h>
#include <cstdint>
#include <span>

namespace Torvane {

// A navigation mesh file is this header, then for each tile its 32-bit size and its bytes.
struct NavMeshFileHeader {
    static constexpr uint32_t Signature = 0x3156414e; // "NAV1"

    uint32_t signature = Signature;
    dtNavMeshParams grid{};
    uint32_t checksum = 0; // of all that follows, which is used as it stands
};

inline uint32_t NavMeshChecksum(std::span<const uint8_t> bytes) {
    uint32_t sum = 2166136261;
    for (const uint8_t byte : bytes) sum = (sum ^ byte) * 16777619;
    return sum;
}

} // namespace Torvane
