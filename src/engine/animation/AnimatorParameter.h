#pragma once

#include "engine/core/Enum.h"
#include "engine/core/StableHash.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Torvane {

NAMED_ENUM(ParameterKind, int, Float, Int, Bool, Trigger);

// One input of an animation graph.
struct AnimatorParameter {
    std::string name;
    int32_t hash = 0; // as in `ParameterKey`; the same in every process
    ParameterKind kind = ParameterKind::Float;
    double initial = 0;
    bool drivenByClip = false;
};

// A parameter's name or its hash, as an argument.
struct ParameterKey {
    ParameterKey(int32_t hash) : hash(hash) {}
    ParameterKey(std::string_view name) : hash(int32_t(StableHash(name))), name(name) {}
    ParameterKey(const char* name) : ParameterKey(std::string_view(name)) {}
    ParameterKey(const std::string& name) : ParameterKey(std::string_view(name)) {}

    int32_t hash;
    std::string_view name;
};

} // namespace Torvane
