/*
 * Answers questions about a replicated object through the nearest view above the component, and
 * moves the component's own regular data through one stream. The state getters share the view
 * pointer that `NetworkViewObserver` fills on demand, so each of them calls it before touching
 * `cachedNetworkView`.
 */
#include "net/replication/objects/NetworkComponent.h"

#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"

namespace Torvane {

Ref<NetworkView> NetworkComponent::NetworkViewObserver() const {
    // A failed search is not remembered: while the pointer is null, each call looks again, so a
    // component asked before it has a view above it finds one later.
    if (!cachedNetworkView && Host()) cachedNetworkView = FindInParents<NetworkView>();
    return cachedNetworkView;
}

int NetworkComponent::NetId() const { return NetworkViewObserver() ? cachedNetworkView->netId : -1; }

bool NetworkComponent::IsMine() const { return NetworkViewObserver() && cachedNetworkView->isMine; }

bool NetworkComponent::IsOwnedByMasterClient() const {
    return NetworkViewObserver() && cachedNetworkView->isOwnedByMasterClient;
}

bool NetworkComponent::IsNetworkObjectInitialized() const {
    return NetworkViewObserver() && cachedNetworkView->isNetworkObjectInitialized;
}

bool NetworkComponent::IsStaticNetworkObjectInitialized() const {
    return NetworkViewObserver() && cachedNetworkView->isStaticNetworkObjectInitialized;
}

bool NetworkComponent::IsNetworkDestroyed() const {
    return NetworkViewObserver() && cachedNetworkView->isNetworkDestroyed;
}

bool NetworkComponent::IsControlledDestroying() const {
    return NetworkViewObserver() && cachedNetworkView->isControlledDestroying;
}

bool NetworkComponent::IsControlledDestroyingCompleted() const {
    return NetworkViewObserver() && cachedNetworkView->isControlledDestroyingCompleted;
}

bool NetworkComponent::ContainParameter(ByteKey key) const {
    return NetworkViewObserver() && cachedNetworkView->customParameters.ContainsKey(key);
}

TaggedValue NetworkComponent::GetParameter(ByteKey key) const {
    return ContainParameter(key) ? cachedNetworkView->customParameters[key] : TaggedValue();
}

// True once the silence since the last stamp exceeds the cull-off ping. With a ping of 200, a
// stamp of 700 and a server time of 1000, 300 have passed and the result is true; at 900 the two
// are equal and it is still false.
bool NetworkComponent::IsNetworkObjectCulloffDelayPasssed() const {
    return InstanceServerClient::Instance()->CulloffPing() <
           InstanceServerClient::Instance()->ServerTimestamp() - lastUpdateTime;
}

bool NetworkComponent::GetRegularData(NetworkLib::PacketDictionaryWriter& writer) {
    OnSendData(networkDataStream);
    return networkDataStream.GetData(writer);
}

// The stream takes the reader, which may be null, before the hook runs, so `OnReceiveData` sees
// the new record.
void NetworkComponent::SetRegularData(const NetworkLib::PacketDictionaryReader* reader) {
    networkDataStream.SetData(reader);
    OnReceiveData(networkDataStream);
}

} // namespace Torvane
