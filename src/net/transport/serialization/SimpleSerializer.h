#pragma once

#include "net/transport/serialization/TaggedValue.h"

#include <cstdint>
#include <span>
#include <vector>

// The self-describing format of event payloads. Safe on any thread; every failure is a ProtocolError.
namespace Torvane::NetworkBase::SimpleSerializer {

// Far above any real message; they keep a few hostile bytes from costing much stack or memory.
constexpr int MaxDepth = 32;
constexpr int MaxValues = 65536;

std::vector<uint8_t> Serialize(const TaggedValue& value);

// Reads one value and ignores the bytes after it.
TaggedValue Deserialize(std::span<const uint8_t> bytes);

} // namespace Torvane::NetworkBase::SimpleSerializer
