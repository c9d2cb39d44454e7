#pragma once

#include "net/transport/serialization/PacketDictionary.h"

namespace Torvane::NetworkBase {

// The keys of a view's transform dictionary. A plain enumeration, since the dictionary's keys are bytes.
namespace TransformViewDataKeys {
enum Key : uint8_t {
    PositionX, // Float4
    PositionY,
    PositionZ,
    SynchronizedSpeedX, // Fixed11f12
    SynchronizedSpeedY,
    SynchronizedSpeedZ,
    SynchronizedTurnSpeed,
    RotationX, // FixedU9f7, degrees
    RotationY,
    RotationZ,
    ScaleX, // Float4
    ScaleY,
    ScaleZ,
};
} // namespace TransformViewDataKeys

namespace TransformViewSizeResolver {

constexpr uint8_t GetSizeFor(uint8_t key) {
    using namespace TransformViewDataKeys;
    if (key <= PositionZ) return FastSerializer::SizeOfFloat4;
    if (key <= SynchronizedTurnSpeed) return FastSerializer::SizeOfFloatAsFixed11f12;
    if (key <= RotationZ) return FastSerializer::SizeOfFloatAsFixedU9f7;
    return key <= ScaleZ ? FastSerializer::SizeOfFloat4 : 0;
}

} // namespace TransformViewSizeResolver

constexpr NetworkLib::PacketDictionaryFormat TransformDictionary{2, TransformViewSizeResolver::GetSizeFor};

} // namespace Torvane::NetworkBase
