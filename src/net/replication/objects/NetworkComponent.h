#pragma once

#include "engine/scene/Component.h"
#include "net/replication/values/NetworkDataStream.h"
#include "net/transport/serialization/TaggedValue.h"

#include <cstdint>

namespace Torvane {

class NetworkPlayer;
class NetworkView;

class INetworkIdentifiable {
public:
    virtual ~INetworkIdentifiable() = default;
    virtual int NetId() const = 0;
};

// A part of a replicated object. At its creation the object has neither net id nor owner: whatever needs them, or the
// custom parameters, belongs in `OnNetworkObjectInitialize`. An override of a hook calls the base, which raises the
// event.
class NetworkComponent : public Component, public INetworkIdentifiable {
public:
    Event<Ref<NetworkComponent>> OnNetworkObjectInstantiated, OnStaticNetworkObjectInstantiated;
    Event<Ref<NetworkComponent>> OnNetworkDestroyed, OnControlledDestroyingCompleted;
    Event<Ref<NetworkComponent>, Shared<NetworkPlayer>> OnOwnerChanged;

    // The nearest view on this object or above it. Without one the net id is -1 and every flag is false.
    Ref<NetworkView> NetworkViewObserver() const;
    int NetId() const override;
    bool IsMine() const;
    bool IsOwnedByMasterClient() const;
    bool IsNetworkObjectInitialized() const;
    // Its place among its view's listeners.
    uint8_t ListenerId() const { return listenerId; }
    bool IsStaticNetworkObjectInitialized() const;
    bool IsNetworkDestroyed() const;
    bool IsControlledDestroying() const;
    bool IsControlledDestroyingCompleted() const;

    // The parameters with which the object was instantiated. An absent one reads as null, or as the type's zero.
    bool ContainParameter(ByteKey key) const;
    TaggedValue GetParameter(ByteKey key) const;
    template <class T> T GetParameter(ByteKey key) const {
        return ContainParameter(key) ? GetParameter(key).To<T>() : T{};
    }

    void UpdateTimeStamp(int64_t serverTime) { lastUpdateTime = serverTime; }
    bool IsNetworkObjectCulloffDelayPasssed() const;

    // On the owner, every regular-data tick, for the view's listeners: whether anything was written.
    virtual bool GetRegularData(NetworkLib::PacketDictionaryWriter& writer);
    // On the others, for every record of the owner; without a reader if it holds nothing for this component.
    virtual void SetRegularData(const NetworkLib::PacketDictionaryReader* reader);

    virtual void OnNetworkObjectInitialize() { OnNetworkObjectInstantiated(this); }
    virtual void OnStaticNetworkObjectInstantiate() { OnStaticNetworkObjectInstantiated(this); }
    // On the owner these two can come twice.
    virtual void OnNetworkDestroy() { OnNetworkDestroyed(this); }
    virtual void OnControlledDestroyingComplete() { OnControlledDestroyingCompleted(this); }
    virtual void OnOwnerChange(Shared<NetworkPlayer> newOwner) { OnOwnerChanged(this, newOwner); }

protected:
    // These two are called only if the component is among its view's `listeners`.
    virtual void OnSendData(NetworkDataStream&) {}
    virtual void OnReceiveData(NetworkDataStream&) {}

private:
    friend class NetworkView;

    uint8_t listenerId = 0;
    mutable Ref<NetworkView> cachedNetworkView;
    int64_t lastUpdateTime = 0;
    NetworkDataStream networkDataStream;
};

} // namespace Torvane
