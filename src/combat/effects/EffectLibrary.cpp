/*
 * Indexes the effect templates by name and looks them up for callers that hold just a name, such
 * as the receiver's RPC. Init has to run before a lookup, since FindEffectPrefab reads the map and
 * not the list.
 */
#include "combat/effects/EffectLibrary.h"

#include "combat/effects/EffectBase.h"
#include "engine/core/Log.h"
#include "shell/data/GameData.h"

namespace Torvane {

REGISTER(EffectLibrary);

void EffectLibrary::Describe(Fields& f) { f("effectPrefabs", effectPrefabs); }

void EffectLibrary::Init() {
    // Cleared first, so a repeated Init drops templates that have left the list.
    cachedEffectPrefabs.clear();
    for (const Ref<EffectBase>& effect : effectPrefabs) {
        if (!effect) {
            Log::Error("[EffectLibrary] Missing effect in effects library!");
            continue;
        }
        // The first template with a name stays and later ones are ignored, so list order decides
        // between duplicates.
        if (!cachedEffectPrefabs.try_emplace(effect->Name(), effect).second)
            Log::Warning("[EffectLibrary] Duplicate prefab: [{0}]", effect->Name());
    }
}

Ref<EffectBase> EffectLibrary::FindEffectPrefab(const std::string& name) const {
    const auto found = cachedEffectPrefabs.find(name);
    if (found == cachedEffectPrefabs.end()) {
        Log::Error("[EffectLibrary] Not found effect key {0}", name);
        return nullptr;
    }
    if (!found->second) Log::Warning("[EffectLibrary] Effect prefab with name [{0}] is null!", name);
    return found->second;
}

Ref<EffectBase> EffectLibrary::Find(const std::string& name) {
    const Ref<GameData> data = GameData::Current();
    if (!data || !data->effectLibrary) {
        Log::Error("[EffectLibrary] Not found effect key {0}", name);
        return nullptr;
    }
    return data->effectLibrary->FindEffectPrefab(name);
}

} // namespace Torvane
