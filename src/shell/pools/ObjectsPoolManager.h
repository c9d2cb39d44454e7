#pragma once

#include "engine/scene/Component.h"
#include "foundation/components/PoolableObject.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace Torvane {

class PoolableObjectsLibrary;

// A match's queues of idle instances, one for each template of the library. A pool grows when it is empty and never
// shrinks.
class ObjectsPoolManager : public Component {
public:
    // The pools are filled before any other component starts.
    static constexpr int HookOrder = -700;

    void Describe(Fields& f) override;

    // A placed and enabled instance of the template; null, after an error, if that has no pool.
    template <std::derived_from<PoolableObject> T>
    Ref<T> InstantiateObject(Ref<T> objectToPool, const Vector3& position, const Quaternion& rotation,
                             Ref<SceneObject> parent = nullptr) {
        return HandOut(objectToPool->Name(), position, rotation, parent).template As<T>();
    }

    // Takes an instance out of its queue as it is.
    Ref<PoolableObject> GetPoolableObject(const std::string& objectName);
    // Storing an instance that is idle already does nothing.
    void StoreObject(Ref<PoolableObject> poolableObject);

private:
    void WhenStarted() override;
    void FillPools();
    Ref<PoolableObject> MakeInstance(Ref<PoolableObject> prefab);
    Ref<PoolableObject> HandOut(const std::string& objectName, const Vector3& position, const Quaternion& rotation,
                                Ref<SceneObject> parent);

    int startingObjectsCount = 5;
    Ref<PoolableObjectsLibrary> poolableObjectsLibrary;
    Ref<SceneObject> poolableObjectsParent;
    std::unordered_map<std::string, std::deque<Ref<PoolableObject>>> poolableObjectsDictionary;
    Ref<PoolableObject> currentPoolableObject;
};

} // namespace Torvane
