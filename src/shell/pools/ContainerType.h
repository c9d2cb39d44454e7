#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// The parent under which a spawned object is grouped.
NAMED_ENUM(ContainerType, int, None, Common, Projectile, Item, OutlinedItem, Chest, Vfx);

class IContainerRequirable {
public:
    virtual ContainerType ParentContainerType() const = 0;

protected:
    ~IContainerRequirable() = default;
};

} // namespace Torvane
