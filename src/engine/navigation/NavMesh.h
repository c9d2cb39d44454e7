#pragma once

#include "engine/content/Asset.h"

#include <cstdint>
#include <memory>
#include <span>

class dtNavMesh;

namespace Torvane {

// Where the walkers of a map can go, in world space. Baked with the map into a .navmesh file.
class NavMesh : public Asset {
public:
    // From the bytes of `BuildNavMesh`. Throws if they are damaged.
    explicit NavMesh(std::span<const uint8_t> bytes);
    ~NavMesh() override;

    const dtNavMesh& Native() const { return *native; }

private:
    void AddTile(std::span<const uint8_t> bytes);

    std::unique_ptr<dtNavMesh> native;
};

} // namespace Torvane
