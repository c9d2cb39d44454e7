#pragma once

#include "engine/core/OrderedMap.h"
#include "net/replication/objects/NetworkView.h"
#include "net/transport/records/NetworkObjectData.h"

#include <unordered_map>

namespace Torvane {

class NetworkPrefabsLibrary;

// A destroy that an own copy owes since it went before the server gave it a net id.
struct DestroyNetworkObjectParameters {
    int instantiationId = 0;
    EventDictionary destroyParameters;
};

// Creates, registers and destroys this client's copies of the replicated objects.
class NetworkObjectsManager : public Component, public IRoomObjects {
public:
    // For every registered view, before the view's own hooks.
    Event<Ref<NetworkView>> NetworkObjectInitialized;

    void Describe(Fields& f) override;

    // The copy is live at once, with net id -1 until the server's answer. Null outside a room.
    static Ref<NetworkView> InstantiateNetworkObject(Ref<SceneObject> original, Vector3 position, Quaternion rotation,
                                                     const EventDictionary& parameters = {});
    template <class T>
    static Ref<T> InstantiateNetworkObject(Ref<T> original, Vector3 position, Quaternion rotation,
                                           const EventDictionary& parameters = {}) {
        const Ref<NetworkView> view = InstantiateNetworkObject(original->Host(), position, rotation, parameters);
        return view ? view->FindComponent<T>() : nullptr;
    }
    // Tells the server that the owner has destroyed the object.
    static void DestroyNetworkObject(const NetworkView& view);
    static Ref<NetworkPrefabsLibrary> PrefabsLibrary();

    void InstantiateOwnerWaitingNetworkObjects(int ownerId) override;
    bool IsAlreadyRegistred(int netId) const;

    void CollectStaticNetworkObjects() override;
    // On the master client, announces the static objects of the loaded scenes.
    void InitializeStaticNetworkObjects() override;
    void InitializeStaticNetworkObject(int ownerId, int netId) override;
    void InitializeStaticNetworkObject(int ownerId, int netId, Vector3 position, Quaternion rotation);
    void DestroyStaticNetworkObject(int netId) override;

private:
    struct NetworkObjectDataSupportClass {
        NetworkBase::NetworkObjectData networkObjectData;
        int instantiationId;
    };

    void WhenCreated() override;
    void OnInstantiateNetworkObject(const EventDictionary& data);
    void OnInitializeCachedNetworkObject(const EventDictionary& data);
    void OnDestroyNetworkObject(const EventDictionary& data);
    void OnClearNetworkData();

    void Receive(const NetworkBase::NetworkObjectData& object, int instantiationId);
    bool SendOwedDestroy(int instantiationId, int netId);
    Ref<NetworkView> TakeWaitingCopy(int instantiationId, const std::string& templateName);
    Ref<NetworkView> LocalInstantiateNetworkObject(int ownerId, const std::string& templateName, int netId,
                                                   Vector3 position, Quaternion rotation,
                                                   const EventDictionary& parameters);
    Ref<NetworkView> LocalInstantiateNetworkObject(const NetworkBase::NetworkObjectData& object);
    void RegisterInstantiatedNetworkObject(Ref<NetworkView> view);

    Ref<NetworkPrefabsLibrary> prefabsLibrary;
    // By instantiation id: own copies that wait for their net id, and the destroy parameters of those that have gone.
    std::unordered_map<int, Ref<NetworkView>> instantiatedNetworkObjectsToInitialize;
    std::unordered_map<int, DestroyNetworkObjectParameters>
        locallyDestroyedNetworkObjectsWaitingForNetworkInitialization;
    // By net id.
    NetworkView::StaticViews staticNetworkObjectsToInitialize;
    OrderedMap<int, NetworkObjectDataSupportClass> networkObjectsToInitializeWhenOwnerSpawned;
    int instantiationIdCounter = 0;
};

} // namespace Torvane
