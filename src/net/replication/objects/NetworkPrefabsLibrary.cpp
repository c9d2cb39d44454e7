/*
 * Finds the template of a replicated object by name, in a map that `Init` builds from the
 * serialized list and that must be filled before the first `Find`.
 */
#include "net/replication/objects/NetworkPrefabsLibrary.h"

#include "engine/core/Log.h"
#include "net/replication/objects/NetworkView.h"
#include "net/transport/protocol/ProtocolError.h"

namespace Torvane {

REGISTER(NetworkPrefabsLibrary);

void NetworkPrefabsLibrary::Describe(Fields& f) { f("prefabsList", prefabsList); }

void NetworkPrefabsLibrary::Init() {
    // Starts from empty, since validation can run this again. Of two prefabs with one name, the
    // first in the list is kept.
    cachedPrefabs.clear();
    for (const Ref<NetworkView>& view : prefabsList)
        if (!cachedPrefabs.emplace(view->Name(), view).second) Log::Error("Duplicate prefab: [{0}]", view->Name());
}

Ref<NetworkView> NetworkPrefabsLibrary::Find(const std::string& templateName) const {
    const auto found = cachedPrefabs.find(templateName);
    if (found == cachedPrefabs.end()) throw NetworkBase::ProtocolError("Prefab with name {0} not found!", templateName);
    return found->second;
}

} // namespace Torvane
