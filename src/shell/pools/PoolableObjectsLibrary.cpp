/*
 * Turns the serialized list of templates into a lookup by name. Init has to run before Prefabs or
 * GetPoolableObjectPrefab can give anything, and again after the list changes, since it rebuilds
 * the map from nothing.
 */
#include "shell/pools/PoolableObjectsLibrary.h"

#include "engine/core/Log.h"
#include "foundation/components/PoolableObject.h"

namespace Torvane {

REGISTER(PoolableObjectsLibrary);

void PoolableObjectsLibrary::Describe(Fields& f) { f("poolableObjects", poolableObjects); }

void PoolableObjectsLibrary::Init() {
    poolableObjectsDictionary.clear();
    for (const Ref<PoolableObject>& prefab : poolableObjects) {
        // The first template to claim a name keeps it. A different one with that name is reported
        // and left out, while the same template listed twice passes silently.
        if (!prefab)
            Log::Warning("PoolableObjectsLibrary.Init: Skipping null poolableObject");
        else if (poolableObjectsDictionary.try_emplace(prefab->Name(), prefab).first->second != prefab)
            Log::Error("[PoolableObjectsLibrary] Two templates are named {0}", prefab->Name());
    }
}

Ref<PoolableObject> PoolableObjectsLibrary::GetPoolableObjectPrefab(const std::string& objectName) const {
    const Ref<PoolableObject> prefab = poolableObjectsDictionary.ValueOr(objectName);
    if (!prefab) Log::Error("[PoolableObjectsLibrary] No template is named {0}", objectName);
    return prefab;
}

} // namespace Torvane
