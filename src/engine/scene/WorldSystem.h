#pragma once

#include "engine/core/Object.h"

namespace Torvane {

// State or per-frame work of which a world has one, made on first use by `World::Get<T>()` and destroyed after the
// world's objects and content. Within a phase, systems run by their `static constexpr int Order` (default 0), and
// then in the order in which they were made.
class WorldSystem : public Object {
public:
    WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;

    // Before any component runs: input and pointer events.
    virtual void BeginFrame() {}
    // After the components' `FixedUpdate`: physics.
    virtual void FixedStep() {}
    // After `Update` and the routines: navigation and animation.
    virtual void AfterUpdate() {}
    // After `LateUpdate`: particles, layout and sound.
    virtual void AfterLateUpdate() {}
    // When the objects destroyed in this frame are gone.
    virtual void Render() {}
};

} // namespace Torvane
