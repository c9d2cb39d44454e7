/*
 * Makes local copies of replicated objects, matches them with the server's answers and enters them
 * in the room's `networkViews`. An own object goes live first and waits under an instantiation id;
 * the server's answer brings its net id, and `Receive` then registers the waiting copy, sends a
 * destroy owed for it, or, for another player's object, makes a new copy or parks the data until
 * the owner is there. Static objects already exist in the scene, so they are collected by net id
 * and registered when the server names them. All of this waiting state belongs to one stay in a
 * room and is dropped together.
 */
#include "net/replication/objects/NetworkObjectsManager.h"

#include "engine/core/Log.h"
#include "net/replication/objects/NetworkPrefabsLibrary.h"
#include "net/replication/objects/RpcOperationsHandler.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "net/replication/values/DataHelper.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/protocol/ProtocolError.h"

namespace Torvane {
namespace {

using NetworkBase::EventKey;
using NetworkBase::NetworkObjectData;

// Needs a live session. `InstantiateNetworkObject` tests the instance itself before its first call
// to this.
InstanceServerClient& Session() { return *InstanceServerClient::Instance(); }
NetworkObjectsManager& SessionObjects() { return *Session().FindComponent<NetworkObjectsManager>(); }

// Reads the pose and parameters from the live view, so the view must be fully set up first. A new
// own copy is announced with net id -1, a static object with the net id it carries in the scene.
NetworkObjectData Announcement(const NetworkView& view, const std::string& name) {
    const Transform& pose = *view.GetTransform();
    return {.name = name,
            .netId = view.NetId(),
            .alwaysUpdate = view.alwaysUpdate,
            .transformData = DataHelper::SerializeTransformData(pose.Position(), pose.Rotation()),
            .customParameters = view.CustomParameters()};
}

} // namespace

REGISTER(NetworkObjectsManager);

void NetworkObjectsManager::Describe(Fields& f) { f("prefabsLibrary", prefabsLibrary); }

void NetworkObjectsManager::WhenCreated() {
    const auto session = FindComponent<InstanceServerClient>();
    // Clearing the network data and leaving the room both end in the same handler. It may run
    // twice in a row, since emptying empty maps changes nothing.
    session->ClearNetworkData.Add(this, &NetworkObjectsManager::OnClearNetworkData);
    session->OnLeaveRoom.Add(this, &NetworkObjectsManager::OnClearNetworkData);
    session->OnInstantiateNetworkObject.Add(this, &NetworkObjectsManager::OnInstantiateNetworkObject);
    session->OnInitializeCachedNetworkObject.Add(this, &NetworkObjectsManager::OnInitializeCachedNetworkObject);
    session->OnDestroyNetworkObject.Add(this, &NetworkObjectsManager::OnDestroyNetworkObject);
}

Ref<NetworkPrefabsLibrary> NetworkObjectsManager::PrefabsLibrary() { return SessionObjects().prefabsLibrary; }

bool NetworkObjectsManager::IsAlreadyRegistred(int netId) const {
    return Session().GetRoom()->networkViews.contains(netId);
}

Ref<NetworkView> NetworkObjectsManager::InstantiateNetworkObject(Ref<SceneObject> original, Vector3 position,
                                                                 Quaternion rotation,
                                                                 const EventDictionary& parameters) {
    if (!InstanceServerClient::Instance() || !Session().IsConnected() || !Session().InRoom()) {
        Log::Warning("Can't instantiate NetworkObject!");
        return nullptr;
    }
    NetworkObjectsManager& manager = SessionObjects();
    const int ownerId = Session().GetRoom()->LocalPlayer()->PlayerNetId();
    // Net id -1 marks a copy that the server has not answered yet; `Receive` replaces it later.
    const Ref<NetworkView> view =
        manager.LocalInstantiateNetworkObject(ownerId, original->Name(), -1, position, rotation, parameters);
    // Ids count up from 0 within a room, so the first copy gets 0 and the next 1. The server's
    // answer is matched to the copy by this number.
    view->instantiationId = manager.instantiationIdCounter++;
    // The copy is stored before the announcement goes out, so that the answer finds it.
    manager.instantiatedNetworkObjectsToInitialize[view->instantiationId] = view;
    Session().SendInstantiateNetworkObject(view->instantiationId, Announcement(*view, original->Name()));
    return view;
}

Ref<NetworkView> NetworkObjectsManager::LocalInstantiateNetworkObject(int ownerId, const std::string& templateName,
                                                                      int netId, Vector3 position, Quaternion rotation,
                                                                      const EventDictionary& parameters) {
    // The object is created before it has a net id, owner or parameters, so its creation code
    // can't rely on them. They are all in place by the time it is registered.
    const Ref<NetworkView> view = Instantiate(prefabsLibrary->Find(templateName), position, rotation);
    view->SetNetId(netId);
    view->SetOwner(ownerId);
    view->SetCustomParameters(parameters);
    return view;
}

Ref<NetworkView> NetworkObjectsManager::LocalInstantiateNetworkObject(const NetworkObjectData& object) {
    Vector3 position;
    Quaternion rotation;
    DataHelper::DeserializeTransformData(object.transformData, position, rotation);
    return LocalInstantiateNetworkObject(object.ownerNetId, object.name, object.netId, position, rotation,
                                         object.customParameters);
}

void NetworkObjectsManager::RegisterInstantiatedNetworkObject(Ref<NetworkView> view) {
    const int netId = view->NetId();
    // `try_emplace` leaves an earlier view in place, and the throw comes before the owner, the
    // event or the hooks have seen the second one.
    if (!Session().GetRoom()->networkViews.try_emplace(netId, view).second)
        throw NetworkBase::ProtocolError("The net id {0} is registered already", netId);
    view->Owner()->AddListener(view);
    // The order matters: the event comes before the view's own hooks, and the buffered calls come
    // last, so that they run on an object whose hooks have finished and whose initialized flag is
    // set.
    NetworkObjectInitialized(view);
    view->CallNetworkObjectInstantiatedCallbacks();
    FindComponent<RpcOperationsHandler>()->ExecuteAndClearBufferedRpcs(netId);
}

void NetworkObjectsManager::OnInstantiateNetworkObject(const EventDictionary& data) {
    Receive(NetworkObjectData::FromNetData(data), data.Get<int>(EventKey::InstantiationId));
}

// Settles an object that the server has announced, either fresh from the event or taken from the
// queue of those that waited for their owner.
void NetworkObjectsManager::Receive(const NetworkObjectData& object, int instantiationId) {
    const Shared<NetworkPlayer> owner = Session().GetRoom()->GetNetworkPlayer(object.ownerNetId);
    const bool isOwn = owner && owner->IsMine();
    // Comes first because the local copy is already gone: going on would register a new copy of an
    // object that its owner has destroyed.
    if (isOwn && SendOwedDestroy(instantiationId, object.netId)) return;
    if (IsAlreadyRegistred(object.netId))
        return Log::Error("Trying to add already registred object: {0}, {1}", object.netId, object.name);

    if (!owner) {
        // One that cannot be made waits for nobody: when its owner came, it would stop the making of his others.
        (void)prefabsLibrary->Find(object.name);
        Log::Warning("NetworkPlayer [id: {0}] not found! NetworkObject [netId: {1}][name: {2}] start waiting for "
                     "owner spawn",
                     object.ownerNetId, object.netId, object.name);
        // The first record for a net id stays; a second one is logged and dropped.
        if (!networkObjectsToInitializeWhenOwnerSpawned.try_emplace(object.netId, object, instantiationId).second)
            Log::Warning("NetworkObject[netId: {0}][name: {1}] already waiting for owner spawn!", object.netId,
                         object.name);
        return;
    }

    // An own object reuses the copy that has been live since the call. For example, the copy
    // stored under id 3 changes its net id from -1 to 57 and is registered as it is. If that copy
    // can't be found, a new one is built from the server's data, as for another player's object.
    const Ref<NetworkView> waiting = isOwn ? TakeWaitingCopy(instantiationId, object.name) : nullptr;
    if (waiting) waiting->SetNetId(object.netId);
    RegisterInstantiatedNetworkObject(waiting ? waiting : LocalInstantiateNetworkObject(object));
}

// Returns true if the object was destroyed locally before its net id arrived. The server can be
// told now, because the net id is known at last.
bool NetworkObjectsManager::SendOwedDestroy(int instantiationId, int netId) {
    // `extract` removes the entry as it reads it, so the destroy is sent once; for an unknown id
    // the handle is empty.
    const auto owed = locallyDestroyedNetworkObjectsWaitingForNetworkInitialization.extract(instantiationId);
    if (!owed) return false;
    instantiatedNetworkObjectsToInitialize.erase(instantiationId);
    Session().SendDestroyNetworkObject(netId, owed.mapped().destroyParameters);
    Log::Warning("Send destroy event of locally destroyed NetworkObject [instantiationid: {0}][netId: {1}] witch was "
                 "destroyed before network initialization.",
                 instantiationId, netId);
    return true;
}

// Takes the entry out even if its view no longer exists, so that nothing stays behind under this
// id. An id without an entry logs both messages, a vanished view the second one alone.
Ref<NetworkView> NetworkObjectsManager::TakeWaitingCopy(int instantiationId, const std::string& templateName) {
    const auto entry = instantiatedNetworkObjectsToInitialize.extract(instantiationId);
    if (entry && entry.mapped()) return entry.mapped();
    if (!entry)
        Log::Error("Missing key in instantiated objects to initialize: {0}, {1}", instantiationId, templateName);
    Log::Error("Failed to find object to initialize: {0} , {1}", instantiationId, templateName);
    return nullptr;
}

void NetworkObjectsManager::InstantiateOwnerWaitingNetworkObjects(int ownerId) {
    // Walks a copy of the map, since the body erases from the original and `Receive` may add to
    // it.
    for (const auto& [netId, waiting] : OrderedMap(networkObjectsToInitializeWhenOwnerSpawned)) {
        if (waiting.networkObjectData.ownerNetId != ownerId) continue;
        // Erased before `Receive`, so that an object whose owner is still not found can be queued
        // again under the same net id.
        networkObjectsToInitializeWhenOwnerSpawned.erase(netId);
        Receive(waiting.networkObjectData, waiting.instantiationId);
    }
}

// Handles objects that the room already held. No instantiation id is involved here, so neither the
// waiting copies nor the owed destroys are consulted.
void NetworkObjectsManager::OnInitializeCachedNetworkObject(const EventDictionary& data) {
    const NetworkObjectData object = NetworkObjectData::FromNetData(data);
    if (IsAlreadyRegistred(object.netId))
        return Log::Error("Trying to add already registred object: {0}, {1}", object.netId, object.name);
    if (!object.isStatic) return RegisterInstantiatedNetworkObject(LocalInstantiateNetworkObject(object));

    Vector3 position;
    Quaternion rotation;
    DataHelper::DeserializeTransformData(object.transformData, position, rotation);
    InitializeStaticNetworkObject(object.ownerNetId, object.netId, position, rotation);
}

void NetworkObjectsManager::CollectStaticNetworkObjects() {
    // The views enter themselves with `try_emplace`, so an entry left from an earlier collection
    // would keep its place and shut out the present view.
    staticNetworkObjectsToInitialize.clear();
    NetworkView::CollectStaticNetworkObjects(staticNetworkObjectsToInitialize);
}

void NetworkObjectsManager::InitializeStaticNetworkObjects() {
    CollectStaticNetworkObjects();
    std::vector<NetworkObjectData> objects;
    for (const auto& [netId, view] : staticNetworkObjectsToInitialize)
        objects.push_back(Announcement(*view, view->Name()));
    // Every client collects, because it needs the map when the server names these objects, but the
    // master client alone announces them.
    if (!objects.empty() && Session().IsMasterClient()) Session().SendInitializeStaticNetworkObjects(objects);
}

// The view already carries this net id, so it gets just its owner. The general initialization
// hooks run during registration, before the static ones.
void NetworkObjectsManager::InitializeStaticNetworkObject(int ownerId, int netId) {
    const Ref<NetworkView> view = staticNetworkObjectsToInitialize.ValueOr(netId);
    if (!view)
        return Log::Warning("NetworkObject with netId {0} not found to initialize as static NetworkObject!", netId);
    view->SetOwner(ownerId);
    RegisterInstantiatedNetworkObject(view);
    view->CallStaticNetworkObjectInitializedCallbacks();
}

void NetworkObjectsManager::InitializeStaticNetworkObject(int ownerId, int netId, Vector3 position,
                                                          Quaternion rotation) {
    // The pose is set before registration, so that the hooks see the object where it belongs. A
    // missing view is passed over here and logged by the overload below.
    if (const Ref<NetworkView> view = staticNetworkObjectsToInitialize.ValueOr(netId))
        view->GetTransform()->SetPose(position, rotation);
    InitializeStaticNetworkObject(ownerId, netId);
}

void NetworkObjectsManager::DestroyStaticNetworkObject(int netId) {
    if (const Ref<NetworkView> view = staticNetworkObjectsToInitialize.ValueOr(netId)) {
        view->DestroyNetworkObject();
        FindComponent<RpcOperationsHandler>()->ObjectDestroyed(netId, true);
    } else
        Log::Warning("Static NetworkObject with netId {0} not found to destroy!", netId);
}

void NetworkObjectsManager::DestroyNetworkObject(const NetworkView& view) {
    // An initialized object has a net id the server knows, so the destroy can go out at once.
    if (view.IsNetworkObjectInitialized())
        return Session().SendDestroyNetworkObject(view.NetId(), view.DestroyParameters());

    auto& owed = SessionObjects().locallyDestroyedNetworkObjectsWaitingForNetworkInitialization;
    // Otherwise the destroy is kept under the instantiation id with a copy of the parameters,
    // because the view itself is going away. `SendOwedDestroy` sends it when the answer brings the
    // net id.
    if (owed.try_emplace(view.instantiationId, view.instantiationId, view.DestroyParameters()).second)
        Log::Warning("NetworkObject [instantiationId: {0}] was destroyed before network initialize. Add NetworkObject "
                     "to buffer for waiting networkInitialization and send destroy event.",
                     view.instantiationId);
    else
        Log::Warning("NetworkObject [instantiationId: {0}] is already waiting network initialization for send destroy "
                     "event",
                     view.instantiationId);
}

void NetworkObjectsManager::OnDestroyNetworkObject(const EventDictionary& data) {
    const int netId = data.Get<int>(EventKey::NetworkObjectId);
    // The view is looked up and told while it is still registered. It may live on for a while
    // afterwards, until its destroy predicates allow its end.
    if (const Ref<NetworkView> view = NetworkView::FindNetworkView(netId))
        view->OnDestroyNetworkObject(data.GetOr<EventDictionary>(EventKey::DestroyParameters));
    const bool registered = Session().GetRoom()->networkViews.erase(netId) > 0;
    // An object that still waits for its owner is dropped too, or it would be created after its
    // own destruction. The handler learns whether either place knew the net id.
    const bool waiting = networkObjectsToInitializeWhenOwnerSpawned.erase(netId);
    FindComponent<RpcOperationsHandler>()->ObjectDestroyed(netId, registered || waiting);
}

void NetworkObjectsManager::OnClearNetworkData() {
    NetworkApi::LogReset("[NetworkObjectsManager][InstanceServer]");
    instantiatedNetworkObjectsToInitialize.clear();
    locallyDestroyedNetworkObjectsWaitingForNetworkInitialization.clear();
    staticNetworkObjectsToInitialize.clear();
    networkObjectsToInitializeWhenOwnerSpawned.clear();
    // The counter may restart because the maps keyed by its ids have just been emptied. An entry
    // left under id 0 would otherwise be taken for the next room's first copy.
    instantiationIdCounter = 0;
}

} // namespace Torvane
