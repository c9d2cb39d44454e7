/*
 * Hands out instances of the library's templates and takes them back for reuse. FillPools makes
 * one queue per template, keyed by the template's name; HandOut takes an idle instance from a
 * queue, places it and enables it, and StoreObject disables it and puts it back. The name ties
 * these steps together, so an instance must keep its name while it is out.
 */
#include "shell/pools/ObjectsPoolManager.h"

#include "engine/core/Log.h"
#include "shell/data/GameData.h"
#include "shell/pools/PoolableObjectsLibrary.h"

#include <algorithm>

namespace Torvane {

REGISTER(ObjectsPoolManager);

void ObjectsPoolManager::Describe(Fields& f) { f("startingObjectsCount", startingObjectsCount); }

void ObjectsPoolManager::WhenStarted() { FillPools(); }

void ObjectsPoolManager::FillPools() {
    // The library reference doubles as the "already filled" mark, so both WhenStarted and an
    // earlier request may call this.
    if (poolableObjectsLibrary) return;
    poolableObjectsLibrary = GameData::Current()->poolableObjectsLibrary;
    poolableObjectsParent = SceneObject::Create("PoolableObjectsParent");
    for (const auto& [name, prefab] : poolableObjectsLibrary->Prefabs()) {
        auto& queue = poolableObjectsDictionary[name];
        for (int i = 0; i < startingObjectsCount; ++i) queue.push_back(MakeInstance(prefab));
    }
}

Ref<PoolableObject> ObjectsPoolManager::MakeInstance(Ref<PoolableObject> prefab) {
    const Ref<PoolableObject> made = Instantiate(prefab, poolableObjectsParent);
    // StoreObject finds the queue by the instance's name, which must therefore equal the
    // template's.
    made->Host()->SetName(prefab->Name());
    made->Disable();
    return made;
}

Ref<PoolableObject> ObjectsPoolManager::GetPoolableObject(const std::string& objectName) {
    FillPools();
    const auto pool = poolableObjectsDictionary.find(objectName);
    if (pool == poolableObjectsDictionary.end()) {
        Log::Error("No object with such name {0}", objectName);
        return nullptr;
    }
    // An instance may have been destroyed since it was stored.
    for (auto& queue = pool->second; !queue.empty();) {
        const Ref<PoolableObject> idle = queue.front();
        queue.pop_front();
        if (idle) return idle;
    }
    // Reached when the queue is empty or held only destroyed instances. With 5 made at the start
    // and none returned, the sixth request lands here; the new instance joins the queue once it is
    // stored.
    return MakeInstance(poolableObjectsLibrary->GetPoolableObjectPrefab(objectName));
}

Ref<PoolableObject> ObjectsPoolManager::HandOut(const std::string& objectName, const Vector3& position,
                                                const Quaternion& rotation, Ref<SceneObject> parent) {
    const Ref<PoolableObject> taken = currentPoolableObject = GetPoolableObject(objectName);
    if (!taken) return nullptr;
    // The pose is set before enabling, so the instance does not become active at the place where
    // it was last used.
    taken->GetTransform()->SetPose(position, rotation);
    if (parent) taken->Host()->SetParent(parent);
    taken->Enable();
    return taken;
}

void ObjectsPoolManager::StoreObject(Ref<PoolableObject> poolableObject) {
    const auto pool = poolableObjectsDictionary.find(poolableObject->Name());
    if (pool == poolableObjectsDictionary.end())
        return Log::Error("No object founded with key {0} in Pool", poolableObject->Name());
    // A second entry for the same instance would let two callers receive it at once.
    if (std::find(pool->second.begin(), pool->second.end(), poolableObject) != pool->second.end()) return;
    pool->second.push_back(poolableObject);
    poolableObject->Disable();
    poolableObject->Host()->SetParent(poolableObjectsParent);
}

} // namespace Torvane
