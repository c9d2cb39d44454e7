#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

#include <unordered_map>
#include <vector>

namespace Torvane {

class Projectile;

// Every projectile template by its library id, which is how projectiles cross the network.
class ProjectileLibrary : public Asset {
public:
    std::vector<Ref<Projectile>> projectilePrefabs;

    void Describe(Fields& f) override;
    // The first template of an id keeps it.
    void Init();
    // Null after an error for an id that it does not hold.
    Ref<Projectile> FindProjectilePrefab(int projectileLibraryId) const;

private:
    std::unordered_map<int, Ref<Projectile>> cachedProjectilePrefabs;
};

} // namespace Torvane
