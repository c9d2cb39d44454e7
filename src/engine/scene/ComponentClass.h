#pragma once

#include "engine/content/Described.h"
#include "engine/scene/Operations.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Torvane {

// The hooks that run every frame, as bits.
enum class FrameHook : uint8_t { Start = 1, FixedUpdate = 2, Update = 4, LateUpdate = 8 };

// What has been learnt about a component class, so that its other instances need not find it out again.
struct ComponentClass {
    static constexpr ptrdiff_t NotTried = PTRDIFF_MAX, Unrelated = PTRDIFF_MIN;

    const ClassInfo* info = nullptr;
    // For each `ComponentQuery`, where in the component that base or interface lies.
    std::vector<ptrdiff_t> offsets;
    uint8_t unusedHooks = 0;
    std::optional<Operations> operations;

    static ComponentClass& Of(const Component& component);
};

} // namespace Torvane
