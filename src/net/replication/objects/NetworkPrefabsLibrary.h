#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Torvane {

class NetworkView;

// The templates of replicated objects, by the names under which they travel.
class NetworkPrefabsLibrary : public Asset {
public:
    std::vector<Ref<NetworkView>> prefabsList;

    void Describe(Fields& f) override;
    void OnValidate() override { Init(); }

    void Init();
    // Throws a `ProtocolError` for an unknown name.
    Ref<NetworkView> Find(const std::string& templateName) const;

private:
    std::unordered_map<std::string, Ref<NetworkView>> cachedPrefabs;
};

} // namespace Torvane
