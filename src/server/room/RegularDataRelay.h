#pragma once

#include "net/transport/packets/PacketPoolItemRef.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include "server/Forward.h"
#include "server/room/InterestsManager.h"

#include <bitset>

namespace Torvane::InstanceServer {

// Passes one player's record on to the others. This is the server's hot path: each thread keeps one relay, whose
// working lists stop allocating after the first few records, and views are copied as raw bytes.
class RegularDataRelay {
public:
    // Longer records would not leave a merging packet room for a position and the trailer.
    static constexpr uint32_t MaxMergeableLength = 960;

    // False when the record is unreadable or not the sender's own. A position that is not finite is a ProtocolError.
    bool Read(NetworkLib::PacketReader& reader, const ServerClient::ServerPeer& sender);
    // Moves the server's copies of the sender and its objects, and notes who stands where. A view of an object that
    // is not the sender's, or that the room does not hold, goes to nobody.
    void Apply(ServerClient::ServerPeer& sender, const Sessions& players, RoomObjects& objects,
               const InterestsManager& interests);
    void Send(ServerClient::ServerPeer& sender, const InterestsManager& interests);

    // Of the record that was applied last: how many of its views are of others' objects, and the first of them.
    int StrayViews() const { return strayViews; }
    int FirstStrayView() const { return firstStrayView; }

private:
    using ViewSet = std::bitset<256>;

    struct Receiver {
        const ServerClient::ServerPeer* peer;
        NetworkLib::Point2 position;
    };

    void Write(NetworkLib::Packet& packet, const ViewSet& chosen) const;

    NetworkPlayerRegularData record;
    bool allowMerging = false;
    NetworkLib::Point3 senderPosition;
    // One for each view of the record.
    std::vector<int> viewIds, zones;
    ViewSet owned;
    int strayViews = 0, firstStrayView = 0;
    std::vector<Receiver> receivers;
    // What one record becomes, sent in one go.
    std::vector<NetworkLib::PacketPoolItemRef> outgoing;
    std::vector<ComparableEndPoint> outgoingEndPoints;
    // The view sets written so far for this record, and where each one's packet is in the outgoing list.
    std::vector<ViewSet> writtenSets;
    std::vector<size_t> writtenPackets;
};

} // namespace Torvane::InstanceServer
