#pragma once

#include "engine/core/OrderedMap.h"
#include "net/replication/objects/NetworkComponent.h"
#include "net/replication/session/ReplicatedObjects.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Torvane {

class NetworkBehaviour;
class NetworkTransformView;
struct RpcMethod;

namespace NetworkBase {
struct RpcData;
} // namespace NetworkBase

// The root of a replicated object: its identity and owner, the components whose regular data it carries, and the
// methods that remote calls reach. The owner destroys the object everywhere by destroying its scene object.
class NetworkView final : public NetworkComponent, public IRegularDataView {
public:
    static constexpr int HookOrder = -100;

    using StaticViews = OrderedMap<int, Ref<NetworkView>>;

    // Where a culled object goes.
    static inline int networkCulloffLayer = 0;
    // Names a destroy predicate, to remove it again.
    enum class PredicateId : int {};

    int instantiationId = 0;
    // Its regular data reaches every player, however far away.
    bool alwaysUpdate = false;
    bool isStaticNetworkObject = false;
    bool destroyOnOwnerDisconnection = false;

    Event<> OnChangeCustomParameters;
    Event<bool> NetworkCullStateChanged;

    void Describe(Fields& f) override;

    static Ref<NetworkView> FindNetworkView(int netId);
    static void CollectStaticNetworkObjects(StaticViews& views);

    int NetId() const override { return netId; }
    std::string ViewName() const override { return Name(); }
    void SetNetId(int id) { netId = id; }
    int OwnerNetId() const { return ownerNetId; }
    Shared<NetworkPlayer> Owner() const;
    // Falls back on the master client for a player who has left.
    void SetOwner(int newOwnerNetId);
    const EventDictionary& CustomParameters() const { return customParameters; }
    void SetCustomParameters(EventDictionary parameters);

    const std::vector<Ref<NetworkComponent>>& CachedNetworkComponents();
    void CacheNetworkComponents();
    // Every peer must add an object's listeners in the same order.
    void AddListener(Ref<NetworkComponent> component);
    const std::vector<Ref<NetworkComponent>>& Listeners() const { return listeners; }
    void RemoveListener(Ref<NetworkComponent> component);
    Ref<NetworkComponent> FindListener(uint8_t id) const;
    void OutputDebugData() const;

    // False if the view has nothing to say, and the caller should take its bytes back.
    bool GetRegularData(NetworkLib::PacketWriter& writer) override;
    using NetworkComponent::GetRegularData;
    void SetNetworkViewRegularData(const NetworkBase::NetworkViewRegularData* data, int64_t serverTime) override;
    std::optional<Vector3> GetNetworkTransformViewPosition() const override;

    void CallNetworkObjectInstantiatedCallbacks();
    void CallStaticNetworkObjectInitializedCallbacks();

    // Starts the controlled destroying: the hooks, a wait for all predicates, and then the object's end.
    void DestroyNetworkObject();
    void OnDestroyNetworkObject(EventDictionary parameters);
    PredicateId AddDestroyPredicate(std::function<bool()> predicate);
    void RemoveDestroyPredicate(PredicateId id) { destroyPredicates.erase(id); }
    bool CheckDestroyPredicates() const;

    // These travel with the destroy message.
    const EventDictionary& DestroyParameters() const { return destroyParameters; }
    void SetDestroyParameters(EventDictionary parameters) { destroyParameters = std::move(parameters); }
    void SetDestroyParameter(ByteKey key, TaggedValue value) { destroyParameters.Set(key, value); }
    bool ContainsDestroyParameter(ByteKey key) const { return destroyParameters.ContainsKey(key); }
    TaggedValue GetDestroyParameter(ByteKey key) const;
    template <class T> T GetDestroyParameter(ByteKey key) const { return GetDestroyParameter(key).To<T>(); }

    // For a component added after the view's creation. Of two methods with one name the first stays.
    void AddRpcCache(Ref<NetworkBehaviour> component);
    void ExecuteRpc(const NetworkBase::RpcData& call);

    bool IsNetworkCulled() const { return isNetworkCulled; }
    // Hides a remote object whose owner's records have stopped coming.
    void CheckVisibility();
    void CacheOriginLayer() { originLayer = Host()->GetLayer(); }

private:
    friend class NetworkBehaviour;
    friend class NetworkComponent;

    struct RpcMethodCache {
        Ref<NetworkBehaviour> component;
        const RpcMethod* method;

        // Throws if the arguments do not fit the method.
        void ExucuteRpc(const NetworkBase::RpcData& call) const;
    };

    void WhenCreated() override;
    void WhenDestroyed() override;

    void OnCollectingStaticNetworkObjects(StaticViews& views);
    void OnNetworkObjectOwnerChanged(const EventDictionary& data);
    void OnChangeNetworkObjectCustomParameters(const EventDictionary& data);
    void CallNetworkDestroyedCallbacks();
    void CallControlledDestroyingCompletedCallbacks();
    void CallOwnerChangedCallbacks();
    void CallOnComponents(const std::function<void(NetworkComponent&)>& hook);
    void StampTime();
    Routine ControlledDestoying();

    std::vector<Ref<NetworkComponent>> listeners, cachedNetworkComponents;
    Ref<NetworkTransformView> networkTransformView;
    EventDictionary customParameters, destroyParameters;
    OrderedMap<PredicateId, std::function<bool()>> destroyPredicates;
    std::unordered_map<std::string, RpcMethodCache> rpcCache;
    int netId = 0, ownerNetId = 0, rpcSenderId = -1, originLayer = 0, predicatesAdded = 0;
    bool isMine = false, isOwnedByMasterClient = false;
    bool isNetworkObjectInitialized = false, isStaticNetworkObjectInitialized = false;
    bool isNetworkDestroyed = false, isControlledDestroying = false, isControlledDestroyingCompleted = false;
    bool isNetworkCulled = false;
};

} // namespace Torvane
