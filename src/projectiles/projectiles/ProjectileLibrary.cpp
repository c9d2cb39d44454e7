/*
 * Indexes the listed projectile templates by libraryId, so Init has to run before
 * FindProjectilePrefab can find one.
 */
#include "projectiles/projectiles/ProjectileLibrary.h"

#include "engine/core/Log.h"
#include "projectiles/projectiles/Projectile.h"

namespace Torvane {

REGISTER(ProjectileLibrary);

void ProjectileLibrary::Describe(Fields& f) { f("projectilePrefabs", projectilePrefabs); }

void ProjectileLibrary::Init() {
    cachedProjectilePrefabs.clear();
    for (const Ref<Projectile>& projectile : projectilePrefabs) {
        if (!projectile) {
            Log::Error("Missing projectile prefab in projectile library!");
            continue;
        }
        // try_emplace leaves an existing entry alone: of two templates with id 7, the second only
        // causes the warning.
        if (!cachedProjectilePrefabs.try_emplace(projectile->libraryId, projectile).second)
            Log::Warning("Duplicate libraryId of projectile prefab [{0}] founded!", projectile->libraryId);
    }
}

Ref<Projectile> ProjectileLibrary::FindProjectilePrefab(int projectileLibraryId) const {
    const auto found = cachedProjectilePrefabs.find(projectileLibraryId);
    if (found == cachedProjectilePrefabs.end()) {
        Log::Error("Projectile prefab [libraryId: {0}] isn't founded!", projectileLibraryId);
        return nullptr;
    }
    // Init stores no null, so this catches a reference that became null later; the caller gets
    // null either way.
    if (!found->second) Log::Error("Projectile prefab [libraryId: {0}] is null!", projectileLibraryId);
    return found->second;
}

} // namespace Torvane
