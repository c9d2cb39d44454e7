#pragma once

#include "engine/core/Enum.h"
#include "engine/core/OrderedMap.h"
#include "net/transport/serialization/TaggedValue.h"

#include <span>

namespace Torvane {

// Named values that gameplay hands to an effect. As flags they also say which of them a preset lets through.
NAMED_ENUM(VfxParameterType, int, Lifetime = 1, Radius = 2);

inline bool Reads(VfxParameterType flags, VfxParameterType type) { return (int(flags) & int(type)) != 0; }

using VfxParameters = OrderedMap<VfxParameterType, TaggedValue>;

struct VfxParameter {
    VfxParameterType type = VfxParameterType::Lifetime;
    // A float for both types; null is possible, and warned about when read.
    TaggedValue value;

    static VfxParameter Lifetime(float seconds) { return {VfxParameterType::Lifetime, seconds}; }
    static VfxParameter Radius(float radius) { return {VfxParameterType::Radius, radius}; }
};

namespace VfxParameterExtensions {

// In order; a later parameter of a type already there is logged and dropped.
VfxParameters ToDictionary(std::span<const VfxParameter> vfxParameters);

} // namespace VfxParameterExtensions

} // namespace Torvane
