/*
 * Keeps one player's views, custom parameters and position, and moves the regular data between the
 * views and the network records. The local player subscribes to the session when it is built: each
 * outgoing record then calls SendRegularData, which collects from the views, until a reset or
 * leaving the room ends the subscription. For a received record, ReceiveRegularData hands each
 * view its part and updates the position. Both directions walk the same listener list, whose
 * removed entries stay empty until the next AddListener.
 */
#include "net/replication/session/NetworkPlayer.h"

#include "engine/core/Log.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include "net/transport/serialization/PacketWriter.h"
#include <algorithm>
#include <cmath>

namespace Torvane {

using NetworkBase::NetworkPlayerRegularData;

NetworkPlayer::NetworkPlayer(int playerNetId, int playerNetIdOnMasterServer, bool isMine, bool isMasterClient)
    : isMine(isMine), playerNetId(playerNetId), playerNetIdOnMasterServer(playerNetIdOnMasterServer),
      isMasterClient(isMasterClient) {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    // Only the local player writes records, so others subscribe to nothing. The session must exist
    // by now, since no later step subscribes.
    if (!isMine || !session) return;
    session->OnRegularMessageSend.Add(this, &NetworkPlayer::SendRegularData);
    session->ClearNetworkData.Add(this, &NetworkPlayer::OnClearNetworkData);
    session->OnLeaveRoom.Add(this, &NetworkPlayer::OnClearNetworkData);
}

// The player may be kept after the session ends, so it must unsubscribe or it would go on writing
// into later records. It cannot be reused for sending afterwards, because only the constructor
// subscribes.
void NetworkPlayer::OnClearNetworkData() {
    NetworkApi::LogReset(fmt::format("[NetworkPlayer][PlayerNetId: {0}][InstanceServer]", playerNetId));
    listeners.clear();
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    session->OnRegularMessageSend.RemoveAll(this);
    session->ClearNetworkData.RemoveAll(this);
    session->OnLeaveRoom.RemoveAll(this);
}

std::vector<Ref<NetworkView>> NetworkPlayer::Views() const {
    std::vector<Ref<NetworkView>> views;
    for (const Listener& listener : listeners)
        if (const Ref<NetworkView> view = listener.view.As<NetworkView>()) views.push_back(view);
    return views;
}

void NetworkPlayer::AddListener(Ref<IRegularDataView> view) {
    // Emptied entries go first, so a view that was removed can be added again under the same net
    // id. While an entry is live, a second view with its id is refused and the first stays.
    std::erase_if(listeners, [](const Listener& listener) { return !listener.view; });
    const int netId = view->NetId();
    if (std::ranges::find(listeners, netId, &Listener::netId) == listeners.end())
        listeners.push_back({netId, view});
    else
        Log::Warning("NetworkComponent {0} with netId {1} is already listen!", view->ViewName(), netId);
}

// The entry is only emptied, since a view may go while a record is being written or read.
void NetworkPlayer::RemoveListener(Ref<IRegularDataView> view) {
    for (Listener& listener : listeners)
        if (listener.netId == view->NetId()) listener.view = nullptr;
}

// Replaces the whole set and raises the event, but sends nothing; UpdateCustomParameter sends, but
// does not raise the event itself.
void NetworkPlayer::SetCustomParameters(EventDictionary parameters) {
    customParameters = std::move(parameters);
    CustomParametersUpdated();
}

bool NetworkPlayer::ContainParameter(ByteKey key) const {
    if (customParameters.ContainsKey(key)) return true;
    Log::Warning("Player [id:{0}] not have custom parameter [{1}]", playerNetId, key.value);
    return false;
}

void NetworkPlayer::UpdateCustomParameter(const EventDictionary& parameters) {
    customParameters.Merge(parameters);
    InstanceServerClient::Instance()->SendUpdatePlayerCustomParameters(customParameters);
}

void NetworkPlayer::SendRegularData(NetworkLib::PacketWriter& writer) {
    // The count is known only after the loop, so a zero byte holds its place and is overwritten at
    // this offset.
    const uint32_t countOffset = writer.CurrentOffset();
    writer.Write(uint8_t(0));
    int count = 0, nearest = 0;
    float nearestDistance = INFINITY;

    for (size_t i = 0; i < listeners.size(); ++i) {
        // The views lie apart in memory: the next is fetched while this one writes.
        if (i + 1 < listeners.size()) listeners[i + 1].view.Prefetch();
        // Copied, not referenced, because a view's call may change the list and move its entries.
        const auto [netId, view] = listeners[i];
        if (!view) continue;
        const uint32_t start = writer.CurrentOffset();
        if (!writer.Write(uint16_t(netId)) || !view->GetRegularData(writer)) {
            // Takes back the net id and whatever the view had written, so a view with nothing to
            // send leaves no trace and is not counted.
            writer.ForceCurrentOffsetAndUserDataLength(start);
            continue;
        }
        const std::optional<Vector3> viewPosition = view->GetNetworkTransformViewPosition();
        if (viewPosition && Distance(*viewPosition, position) < nearestDistance) {
            nearestDistance = Distance(*viewPosition, position);
            // An index among the views written, not among the listeners: if the second of three is
            // taken back, the third has index 1.
            nearest = count;
        }
        ++count;
    }

    // Tested while count is still an int, since in one byte 256 would become 0.
    if (count > NetworkPlayerRegularData::MaxViews)
        throw NetworkBase::ProtocolError("NetworkPlayer.SendRegularData actualListenersCount too big: {0}", count);
    writer.GetPtr(countOffset)[0] = uint8_t(count);
    // A view 2 units away stands for the position by its index alone; with the nearest at 9, or
    // none at all, the marker and the exact point are written.
    if (nearestDistance <= MaxPositionViewDistance) {
        writer.Write(uint8_t(nearest));
    } else {
        writer.Write(NetworkPlayerRegularData::NoPositionView);
        writer.Write(NetworkLib::Point3{position.x, position.y, position.z});
    }
}

void NetworkPlayer::ReceiveRegularData(const NetworkPlayerRegularData& record) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        const auto [netId, view] = listeners[i];
        if (!view) continue;
        // A negative index means that the record omits this view, which is still called, with
        // null, so that it learns the server time.
        const int index = record.FindNetworkViewIndex(netId);
        view->SetNetworkViewRegularData(index < 0 ? nullptr : &record.NetworkViews()[index], record.ServerTime);
        // Tested again because the call above may have ended the view.
        if (view && netId == record.PositionNetworkViewId)
            position = view->GetNetworkTransformViewPosition().value_or(position);
    }
    const auto [x, y, z] = record.Position;
    // One sum checks all three coordinates, as a NaN or an infinity in any of them makes it
    // non-finite; the old position then stays.
    if (record.PositionNetworkViewId < 0 && std::isfinite(x + y + z)) position = {x, y, z};
}

} // namespace Torvane
