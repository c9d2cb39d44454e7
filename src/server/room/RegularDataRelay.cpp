/*
 * Passes one player's regular record on to the others, cut down to the views that each may see.
 * The calls go in the order Read, Apply, Send: Read parses and checks the record, Apply updates
 * the sender's objects and notes owners, cells and receivers, and Send builds and queues the
 * packets from those notes. The notes are members that the next record reuses, so one relay
 * handles one record at a time.
 */
#include "server/room/RegularDataRelay.h"

#include "net/transport/records/TransformViewData.h"
#include "net/transport/serialization/PacketWriter.h"
#include "server/room/RoomObjects.h"
#include "server/session/ServerPeer.h"

#include <algorithm>

namespace Torvane::InstanceServer {

bool RegularDataRelay::Read(NetworkLib::PacketReader& reader, const ServerClient::ServerPeer& sender) {
    allowMerging = reader.GetPacket()->UserDataLength() <= MaxMergeableLength;
    // A record that names another player is refused here, which lets Apply compare owners with
    // record.PlayerNetId alone.
    if (!record.ReadFrom(reader) || record.PlayerNetId != sender.PlayerNetId()) return false;
    RequireFinite(record.Position);
    for (const NetworkViewRegularData& view : record.NetworkViews()) {
        using namespace TransformViewDataKeys;
        const auto& transform = view.TransformViewDictReader;
        // Every view is checked before Apply touches an object, so a bad last view cannot leave
        // the earlier ones half applied.
        RequireFinite({transform.GetFloat4(PositionX), transform.GetFloat4(PositionY), transform.GetFloat4(PositionZ)});
    }
    return true;
}

void RegularDataRelay::Apply(ServerClient::ServerPeer& sender, const Sessions& players, RoomObjects& objects,
                             const InterestsManager& interests) {
    viewIds.clear();
    for (const NetworkViewRegularData& view : record.NetworkViews()) viewIds.push_back(view.Id);
    // From here on, index i means the same view in viewIds, zones, owned and the record's list of
    // views.
    interests.LocateNetworkObjects(viewIds, zones);
    const bool hasZones = interests.CountX() > 0 && interests.CountY() > 0;

    receivers.clear();
    owned.reset();
    strayViews = 0;
    objects.WithTable([&](auto& table) {
        for (size_t i = 0; i < viewIds.size(); ++i) {
            NetworkObject* object = table.Find(viewIds[i]);
            // Nobody moves another's object for the others, nor one that the room does not hold. The owner of an
            // object that was just destroyed may still send a record or two of it: that one goes quietly.
            if (object && object->ownerNetId == record.PlayerNetId) {
                owned[i] = true;
                object->UpdateTransformData(record.NetworkViews()[i].TransformViewDictReader);
            } else if (object && strayViews++ == 0) {
                firstStrayView = viewIds[i];
            }
            if (!hasZones) zones[i] = InterestsManager::Everybody;
        }

        // A negative id means that the record carries the position itself. Otherwise it comes from
        // the object updated just above, and if the sender does not own that one, the former
        // position stays.
        if (record.PositionNetworkViewId < 0)
            sender.position = record.Position;
        else if (record.PositionNetworkViewIndex < viewIds.size() && owned[record.PositionNetworkViewIndex])
            sender.position = table.Find(record.PositionNetworkViewId)->position;
        // Send and Write work from this copy and from the receivers' copied positions, without
        // going back to the table.
        senderPosition = sender.position;

        // Only a member who has had his join reply can read the room's records.
        for (const Session& player : players)
            if (player.get() != &sender && player->IsWelcomed())
                receivers.push_back({player.get(), player->position.ToPoint2XZ()});
    });
}

void RegularDataRelay::Send(ServerClient::ServerPeer& sender, const InterestsManager& interests) {
    using NetworkLib::PooledPacket;
    const auto pool = allowMerging ? PooledPacket::PacketsForMergingPool() : PooledPacket::DefaultPacketPool();
    // Receivers who see the same views get the same bytes, so they share one packet; in a crowd that is all of them.
    const bool mayShare = !NetworkLib::Packet::EnableIntegrityDebugging;
    for (const Receiver& receiver : receivers) {
        ViewSet chosen;
        // A view that no rebuild has filed yet is NoZone, so when the map has cells it reaches
        // nobody until the next rebuild.
        for (size_t i = 0; i < zones.size(); ++i)
            chosen[i] = owned[i] && (zones[i] == InterestsManager::Everybody ||
                                     interests.IsZoneInInterestsRadius(zones[i], receiver.position));
        if (chosen.none()) continue;
        const auto written = std::ranges::find(writtenSets, chosen);
        // If A and B see views 0 and 2 and C sees only view 0, two packets are written, while
        // outgoing holds three entries, the first packet twice.
        if (mayShare && written != writtenSets.end()) {
            outgoing.push_back(outgoing[writtenPackets[size_t(written - writtenSets.begin())]]);
        } else {
            const PooledPacket packet(pool);
            Write(*packet, chosen);
            sender.ReEncryptRegularMessage(packet);
            writtenSets.push_back(chosen);
            // The size before the push is the index that the new packet is about to take.
            writtenPackets.push_back(outgoing.size());
            outgoing.push_back(packet);
        }
        // Added for shared and new packets alike, so that each entry of outgoing has its end point
        // at the same index.
        outgoingEndPoints.push_back(receiver.peer->GetEndPoint());
    }
    sender.SendRegularMessages(outgoing, outgoingEndPoints, allowMerging);
    // The queues hold their own references.
    outgoing.clear();
    outgoingEndPoints.clear();
    writtenSets.clear();
    writtenPackets.clear();
}

// The position index must count the written views, not those of the record: if views 0 and 2 are
// chosen and the position is that of view 2, the index is 1. A receiver who does not get that view
// is sent the position itself at the end.
void RegularDataRelay::Write(NetworkLib::Packet& packet, const ViewSet& chosen) const {
    NetworkLib::PacketWriter writer(packet);
    writer.Write(record.PlayerNetId);
    writer.WriteDateTime(record.ServerTime);
    writer.Write(uint8_t(chosen.count()));

    uint8_t written = 0, positionIndex = NetworkPlayerRegularData::NoPositionView;
    for (size_t i = 0; i < zones.size(); ++i) {
        if (!chosen[i]) continue;
        if (i == record.PositionNetworkViewIndex) positionIndex = written;
        // The view's bytes are copied as they arrived, with no need to encode them again.
        writer.Write(record.NetworkViews()[i].RawMemBlock);
        ++written;
    }
    writer.Write(positionIndex);
    if (positionIndex == NetworkPlayerRegularData::NoPositionView) writer.Write(senderPosition);
}

} // namespace Torvane::InstanceServer
