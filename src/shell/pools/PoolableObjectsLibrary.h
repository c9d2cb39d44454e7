#pragma once

#include "engine/content/Asset.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Torvane {

class PoolableObject;

// The templates that have a pool. Their names are the pools' keys, and must be unique.
class PoolableObjectsLibrary : public Asset {
public:
    void Describe(Fields& f) override;
    void Init();

    // Logs an error and gives null for an unknown name.
    Ref<PoolableObject> GetPoolableObjectPrefab(const std::string& objectName) const;
    const OrderedMap<std::string, Ref<PoolableObject>>& Prefabs() const { return poolableObjectsDictionary; }

private:
    std::vector<Ref<PoolableObject>> poolableObjects;
    OrderedMap<std::string, Ref<PoolableObject>> poolableObjectsDictionary;
};

} // namespace Torvane
