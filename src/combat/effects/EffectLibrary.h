#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Torvane {

class EffectBase;

// Every effect template by its name, which is how effects cross the network.
class EffectLibrary : public Asset {
public:
    std::vector<Ref<EffectBase>> effectPrefabs;

    void Describe(Fields& f) override;
    void Init();
    // Null after an error for a name it does not list.
    Ref<EffectBase> FindEffectPrefab(const std::string& name) const;
    // On the hub's game data; null without one.
    static Ref<EffectBase> Find(const std::string& name);

private:
    std::unordered_map<std::string, Ref<EffectBase>> cachedEffectPrefabs;
};

} // namespace Torvane
