/*
 * Ties one replicated object to the session: it keeps the owner and custom parameters, packs and
 * unpacks the regular data of its listeners, runs remote calls and leads the object through its
 * destruction. Session events reach the view directly, and it passes each change of state to the
 * components below it through `CallOnComponents`, which also stamps the time that the culling
 * check reads. Regular data has a fixed order, the listeners first and then the transform, and the
 * reading side relies on listener ids rather than on positions. The flags for each stage are set
 * after that stage's hooks have run, except the one that marks the start of a controlled
 * destruction.
 */
#include "net/replication/objects/NetworkView.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/ids/Layer.h"
#include "net/replication/objects/LayerUtil.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "net/replication/objects/NetworkObjectsManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "net/replication/sync/NetworkTransformView.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include "net/transport/records/RpcData.h"
#include "net/transport/records/TransformViewData.h"

namespace Torvane {
namespace {

using NetworkBase::EventKey;

// Every created view listens here.
struct StaticViewCollection : WorldSystem {
    // The map travels by reference through the listeners, and each static view puts itself in.
    Event<NetworkView::StaticViews&> CollectingStaticNetworkObjects;
};

// Null without a session as well as without a room, so that callers have one case to test.
Ref<OperationsHandlers::Room> SessionRoom() {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    return session ? session->GetRoom() : nullptr;
}

} // namespace

REGISTER(NetworkView);

void NetworkView::Describe(Fields& f) {
    f("listeners", listeners);
    f("alwaysUpdate", alwaysUpdate);
    f("netId", netId);
    f("isStaticNetworkObject", isStaticNetworkObject);
    f("destroyOnOwnerDisconnection", destroyOnOwnerDisconnection);
}

void NetworkView::WhenCreated() {
    networkCulloffLayer = int(Layer::NetworkCulloff);
    for (const Ref<NetworkBehaviour>& behaviour : FindComponents<NetworkBehaviour>()) AddRpcCache(behaviour);
    CacheNetworkComponents();
    // The layer at creation is what `CheckVisibility` restores when the object is no longer
    // culled.
    CacheOriginLayer();
    networkTransformView = FindComponent<NetworkTransformView>();
    for (size_t i = 0; i < listeners.size(); ++i) {
        // A listener's id is its index in the serialized list, so that list must be the same on
        // all clients for the data to reach the right component.
        listeners[i]->listenerId = uint8_t(i);
        // The transform view has a dictionary of its own behind the listeners' data. In the list
        // as well, it would be written and read twice.
        if (listeners[i] == networkTransformView)
            Log::Error("[NetworkView] Remove the NetworkTransformView of {0} from its view's listeners", Name());
    }

    World::Get<StaticViewCollection>().CollectingStaticNetworkObjects.Add(
        this, &NetworkView::OnCollectingStaticNetworkObjects);
    if (const Ref<InstanceServerClient> session = InstanceServerClient::Instance()) {
        session->OnChangeNetworkObjectCustomParameters.Add(this, &NetworkView::OnChangeNetworkObjectCustomParameters);
        session->OnNetworkObjectOwnerChanged.Add(this, &NetworkView::OnNetworkObjectOwnerChanged);
    }
}

void NetworkView::WhenDestroyed() {
    // Done on every client, before the early return, so that the owner doesn't keep a view that is
    // gone.
    if (const Shared<NetworkPlayer> owner = Owner()) owner->RemoveListener(this);
    // Just the owner reports the end of an object, and just while in a room; on the others the
    // copy disappears quietly.
    if (!isMine || !SessionRoom() || !InstanceServerClient::Instance()->InRoom()) return;
    // The others must hear of it even if a hook fails.
    Guarded("The network destruction of " + Name(), [&] {
        // No flag is tested here, so the hooks run again on an owner that has already been through
        // a controlled destruction.
        CallNetworkDestroyedCallbacks();
        CallControlledDestroyingCompletedCallbacks();
    });
    NetworkObjectsManager::DestroyNetworkObject(*this);
}

Ref<NetworkView> NetworkView::FindNetworkView(int netId) {
    return SessionRoom() ? SessionRoom()->GetNetworkView(netId) : nullptr;
}

void NetworkView::CollectStaticNetworkObjects(StaticViews& views) {
    World::Get<StaticViewCollection>().CollectingStaticNetworkObjects(views);
}

void NetworkView::OnCollectingStaticNetworkObjects(StaticViews& views) {
    // Two static objects with one net id can't both be collected: the first to answer stays, the
    // other is logged.
    if (isStaticNetworkObject && !views.try_emplace(netId, this).second)
        Log::Warning("NetworkObject with netId {0} is already collected to static NetworkObjects collection!", netId);
}

Shared<NetworkPlayer> NetworkView::Owner() const {
    return SessionRoom() ? SessionRoom()->GetNetworkPlayer(ownerNetId) : nullptr;
}

void NetworkView::SetOwner(int newOwnerNetId) {
    // Set before the lookup, because `Owner` searches by this field.
    ownerNetId = newOwnerNetId;
    Shared<NetworkPlayer> owner = Owner();
    if (!owner) {
        // The master client may have left the room too, and then there is nobody to take the object.
        const Shared<NetworkPlayer> master = SessionRoom() ? SessionRoom()->MasterClient() : nullptr;
        // A player who has already left is replaced by the master client. If 7 is gone and 2 is
        // master, the object ends up with owner id 2, not the id that was passed in.
        owner = master ? SessionRoom()->GetNetworkPlayer(master->PlayerNetId()) : nullptr;
        if (!owner)
            throw NetworkBase::ProtocolError("The owner {0} of {1} is not in the room, nor is its master client",
                                             newOwnerNetId, Name());
        ownerNetId = owner->PlayerNetId();
        Log::Error("Missing master client transfer from {0}, which was already deleted. Transfering manually to "
                   "current master client {1}",
                   newOwnerNetId, ownerNetId);
    }
    // Both flags are derived from the owner found above, so they hold for the replacement too.
    // They are not updated by themselves: a change of owner has to come through here.
    isOwnedByMasterClient = owner->IsMasterClient();
    isMine = owner->IsMine();
}

void NetworkView::OnNetworkObjectOwnerChanged(const EventDictionary& data) {
    const int newOwnerNetId = data.Get<int>(EventKey::OwnerId);
    // The event reaches every view, so each one picks out its own net id. A repeat of the present
    // owner is ignored and raises no hooks.
    if (data.Get<int>(EventKey::NetworkObjectId) != netId || newOwnerNetId == ownerNetId) return;
    Log::Info("NetworkObject {0} [netId:{1}] change owner to new owner [id:{2}]", Name(), netId, newOwnerNetId);
    // The former owner must be released before `SetOwner`, while `ownerNetId` still leads to him.
    if (const Shared<NetworkPlayer> former = Owner()) former->RemoveListener(this);
    SetOwner(newOwnerNetId);
    Owner()->AddListener(this);
    CallOwnerChangedCallbacks();
    if (!destroyOnOwnerDisconnection) return;
    Log::Info("Destroy NetworkObject {0} [netId:{1}] cause destroyOnOwnerDisconnection is true and owner was changed",
              Name(), netId);
    // Comes after the hooks, so the components learn of the new owner before the destruction
    // begins.
    DestroyNetworkObject();
}

void NetworkView::SetCustomParameters(EventDictionary parameters) {
    // Replaces the whole dictionary and merges nothing: a key missing from the new one is gone.
    customParameters = std::move(parameters);
    OnChangeCustomParameters();
}

void NetworkView::OnChangeNetworkObjectCustomParameters(const EventDictionary& data) {
    if (data.Get<int>(EventKey::NetworkObjectId) != netId) return;
    const TaggedValue& parameters = data[EventKey::NetworkObjectParameters];
    // A value that is not a dictionary, such as null, clears the parameters.
    SetCustomParameters(parameters.Is<EventDictionary>() ? parameters.As<EventDictionary>() : EventDictionary());
    StampTime();
}

const std::vector<Ref<NetworkComponent>>& NetworkView::CachedNetworkComponents() {
    if (cachedNetworkComponents.empty()) CacheNetworkComponents();
    return cachedNetworkComponents;
}

void NetworkView::CacheNetworkComponents() { cachedNetworkComponents = FindAllInChildren<NetworkComponent>(); }

void NetworkView::AddListener(Ref<NetworkComponent> component) {
    if (std::ranges::count(listeners, component) > 0)
        return Log::Error("NetworkComponent {0} is already listen!", component->Name());
    component->listenerId = uint8_t(listeners.size());
    listeners.push_back(component);
}

void NetworkView::RemoveListener(Ref<NetworkComponent> component) { std::erase(listeners, component); }

// Compares the stored ids and doesn't index with them, since the removal of a listener shifts the
// positions of those behind it.
Ref<NetworkComponent> NetworkView::FindListener(uint8_t id) const {
    for (const Ref<NetworkComponent>& listener : listeners)
        if (listener && listener->listenerId == id) return listener;
    return nullptr;
}

void NetworkView::OutputDebugData() const {
    for (const Ref<NetworkComponent>& listener : listeners)
        if (listener) Log::Info("listenerId: {0}; name: {1}", listener->listenerId, listener->Name());
}

bool NetworkView::GetRegularData(NetworkLib::PacketWriter& writer) {
    const uint32_t countOffset = writer.CurrentOffset();
    // Reserves the byte for the number of listeners, which is known only after they have written.
    if (!writer.Write(uint8_t(0))) throw NetworkBase::ProtocolError("The regular data does not fit its packet");

    int count = 0;
    // The listeners lie apart in memory: the next few are fetched while one writes.
    constexpr size_t FetchAhead = 2;
    // Fetches the first two; the loop then fetches index 2 while listener 0 writes, index 3 while
    // 1 writes, and so on.
    for (size_t i = 0; i < FetchAhead && i < listeners.size(); ++i) listeners[i].Prefetch();
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (i + FetchAhead < listeners.size()) listeners[i + FetchAhead].Prefetch();
        NetworkComponent* const listener = listeners[i].Get();
        if (!listener) continue;
        const uint32_t listenerOffset = writer.CurrentOffset();
        writer.Write(listener->listenerId);
        NetworkLib::PacketDictionaryWriter dictionary(writer);
        if (listener->GetRegularData(dictionary) && dictionary.Finish())
            ++count;
        else
            writer.ForceCurrentOffsetAndUserDataLength(listenerOffset);
    }
    // Checked before the count is narrowed to its byte.
    if (count > NetworkBase::NetworkViewRegularData::MaxComponents)
        throw NetworkBase::ProtocolError("NetworkView.SendRegularData actualListenersCount too big: {0}", count);
    writer.GetPtr(countOffset).front() = uint8_t(count);

    // Written even without a transform view, so that the layout stays the same for the reader.
    NetworkLib::PacketDictionaryWriter transformDictionary(writer, NetworkBase::TransformDictionary);
    if (networkTransformView) networkTransformView->GetRegularData(transformDictionary);
    // `Finish` stands first so that the dictionary is closed in any case. A view with a transform
    // counts as having data even if no listener wrote.
    return transformDictionary.Finish() && (count > 0 || networkTransformView);
}

void NetworkView::SetNetworkViewRegularData(const NetworkBase::NetworkViewRegularData* data, int64_t serverTime) {
    UpdateTimeStamp(serverTime);
    // Goes by index and holds its own reference, so that a hook may add a listener without
    // breaking the loop.
    for (size_t i = 0; i < listeners.size(); ++i) {
        const Ref<NetworkComponent> listener = listeners[i];
        if (!listener) continue;
        const int index = data ? data->FindNetworkComponentIndex(listener->listenerId) : -1;
        // Stamped before the data is handed over, and also when the record holds nothing for this
        // listener: hearing from the owner is what counts for culling.
        listener->lastUpdateTime = lastUpdateTime;
        listener->SetRegularData(index < 0 ? nullptr : &data->NetworkComponents()[size_t(index)].DictReader);
    }
    if (networkTransformView) networkTransformView->SetRegularData(data ? &data->TransformViewDictReader : nullptr);
}

std::optional<Vector3> NetworkView::GetNetworkTransformViewPosition() const {
    return networkTransformView ? std::optional(networkTransformView->GetReplicatedPosition()) : std::nullopt;
}

void NetworkView::CallNetworkObjectInstantiatedCallbacks() {
    CallOnComponents(&NetworkComponent::OnNetworkObjectInitialize);
    // Set after the hooks, so a component that asks from within its hook is still told false.
    isNetworkObjectInitialized = true;
}

void NetworkView::CallStaticNetworkObjectInitializedCallbacks() {
    CallOnComponents(&NetworkComponent::OnStaticNetworkObjectInstantiate);
    isStaticNetworkObjectInitialized = true;
}

void NetworkView::CallNetworkDestroyedCallbacks() {
    CallOnComponents(&NetworkComponent::OnNetworkDestroy);
    isNetworkDestroyed = true;
}

void NetworkView::CallControlledDestroyingCompletedCallbacks() {
    CallOnComponents(&NetworkComponent::OnControlledDestroyingComplete);
    isControlledDestroyingCompleted = true;
}

void NetworkView::CallOwnerChangedCallbacks() {
    CallOnComponents([owner = Owner()](NetworkComponent& component) { component.OnOwnerChange(owner); });
}

void NetworkView::CallOnComponents(const std::function<void(NetworkComponent&)>& hook) {
    // Walks a copy, since a hook may cause the cache to be rebuilt. The null test passes over
    // components that an earlier hook has destroyed.
    for (const Ref<NetworkComponent>& component : std::vector(CachedNetworkComponents()))
        if (component) hook(*component);
    StampTime();
}

void NetworkView::StampTime() {
    if (const auto session = InstanceServerClient::Instance()) UpdateTimeStamp(session->ServerTimestamp());
}

void NetworkView::DestroyNetworkObject() {
    // A destruction under way is not started again, so the hooks and the wait run once for
    // repeated requests.
    if (isControlledDestroying) return;
    // The session runs the routine, which must go on even if the object is or becomes inactive.
    const Ref<Component> session = InstanceServerClient::Instance();
    (session ? *session : *this).StartRoutine(ControlledDestoying());
}

void NetworkView::OnDestroyNetworkObject(EventDictionary parameters) {
    StampTime();
    // Stored before the destruction starts, so that the hooks can already read them.
    destroyParameters = std::move(parameters);
    DestroyNetworkObject();
}

// Destroys in two stages: the first hooks announce the end, then the object stays until all its
// predicates agree, for instance while an effect plays out, and the second hooks run just before
// the host is destroyed.
Routine NetworkView::ControlledDestoying() {
    isControlledDestroying = true;
    CallNetworkDestroyedCallbacks();
    co_await Until([this] { return CheckDestroyPredicates(); });
    CallControlledDestroyingCompletedCallbacks();
    Host()->Destroy();
}

NetworkView::PredicateId NetworkView::AddDestroyPredicate(std::function<bool()> predicate) {
    // The id comes from a counter that is raised for each predicate, so a new one can't take over
    // an entry that exists.
    return destroyPredicates.try_emplace(PredicateId(++predicatesAdded), std::move(predicate)).first->first;
}

bool NetworkView::CheckDestroyPredicates() const {
    // True for an empty collection, so a view without predicates has nothing to wait for.
    return std::ranges::all_of(destroyPredicates, [](const auto& entry) { return entry.second(); });
}

TaggedValue NetworkView::GetDestroyParameter(ByteKey key) const {
    if (ContainsDestroyParameter(key)) return destroyParameters[key];
    Log::Warning("NetworkView [netId: {0}] not contains DestroyParameter with key {1}!", netId, key.value);
    return {};
}

void NetworkView::AddRpcCache(Ref<NetworkBehaviour> component) {
    for (const RpcMethod& method : RpcTable::GetRpcMethodsInfo(*component)) {
        RpcMethodCache& cached = rpcCache[method.name];
        // An empty component marks a name just added by the lookup above. Names are shared by all
        // behaviours of the view: the first component keeps the name, and another that uses it is
        // logged and can't be reached by it.
        if (!cached.component)
            cached = {component, &method};
        else if (cached.component != component)
            Log::Warning("Method with name {0} in {1} is already cached. Rename method or remove dublicate.",
                         method.name, component->ClassName());
    }
}

void NetworkView::ExecuteRpc(const NetworkBase::RpcData& call) {
    const auto found = rpcCache.find(call.methodName);
    if (found == rpcCache.end()) return Log::Warning("Rpc {0} not found in cache. Can't execute!", call.methodName);
    // Copied, so that the call doesn't depend on the cache entry while it runs.
    const RpcMethodCache cached = found->second;
    if (!cached.component) return;

    // Tells the called method who sent the call. It is reset below after a failure too, because
    // the exception is caught and logged here, which also keeps one bad call from stopping the
    // caller.
    rpcSenderId = call.ownerNetId;
    try {
        cached.ExucuteRpc(call);
    } catch (const std::exception& failure) {
        Log::Error("[NetworkView] Rpc {0} on {1} from player {2} failed: {3}", call.methodName, Name(), call.ownerNetId,
                   failure.what());
    }
    rpcSenderId = -1;
}

void NetworkView::RpcMethodCache::ExucuteRpc(const NetworkBase::RpcData& call) const {
    method->call(*component, call.parameters);
}

void NetworkView::CheckVisibility() {
    // The owner's copy gets no records from outside, so its age says nothing; objects that are
    // always updated, not yet initialized or already destroyed are left alone as well.
    if (isMine || alwaysUpdate || !isNetworkObjectInitialized || isNetworkDestroyed) return;
    const bool culled = IsNetworkObjectCulloffDelayPasssed();
    // `exchange` stores the new state and returns the old one, so the notification comes on a
    // change and not at each check.
    if (std::exchange(isNetworkCulled, culled) != culled) NetworkCullStateChanged(culled);
    const int layer = culled ? networkCulloffLayer : originLayer;
    // Compares with the host's actual layer rather than with the change of state, so a layer
    // altered elsewhere is put right at the next check, and the walk through the children is
    // spared when it already fits.
    if (Host()->GetLayer() != layer) LayerUtil::ChangeLayersRecursively(Host(), layer);
}

} // namespace Torvane
