/*
 * Parses one player's regular-data record from a packet reader, field by field in wire order, with
 * each view parsing its own part. The vectors only grow, and the counts tell how many entries
 * belong to the current record, so go through the spans, which hide leftovers of earlier reads.
 */
#include "net/transport/records/NetworkPlayerRegularData.h"

#include "net/transport/records/TransformViewData.h"

namespace Torvane::NetworkBase {
namespace {

template <class Entry> int IndexOfId(std::span<const Entry> entries, int id) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Id == id) return int(i);
    return -1;
}

} // namespace

bool NetworkViewRegularData::ReadFrom(NetworkLib::PacketReader& reader) {
    const FastSerializer::Block start = reader.GetCurrentPtr();
    Id = reader.ReadUShort();
    const size_t count = reader.ReadByte();
    // The member is the loop counter, so after a failure it counts only the components read
    // completely.
    for (componentCount = 0; componentCount < count; ++componentCount) {
        if (componentCount == components.size()) components.emplace_back();
        NetworkComponentRegularData& component = components[componentCount];
        component.Id = reader.ReadByte();
        if (!component.DictReader.ReadAll(reader)) return false;
    }
    if (!TransformViewDictReader.ReadAll(reader, TransformDictionary)) return false;
    // The bytes consumed are the difference of what remained before and after: 100 then 60 gives a
    // 40-byte view.
    RawMemBlock = start.first(start.size() - reader.GetCurrentPtr().size());
    return true;
}

int NetworkViewRegularData::FindNetworkComponentIndex(int id) const { return IndexOfId(NetworkComponents(), id); }

uint16_t NetworkPlayerRegularData::GetPlayerNetId(const NetworkLib::PacketReader& reader) {
    return FastSerializer::ReadUShort(reader.GetCurrentPtr());
}

bool NetworkPlayerRegularData::ReadFrom(NetworkLib::PacketReader& reader) {
    PlayerNetId = reader.ReadUShort();
    ServerTime = reader.ReadDateTime();
    const size_t count = reader.ReadByte();
    for (viewCount = 0; viewCount < count; ++viewCount) {
        if (viewCount == views.size()) views.emplace_back();
        if (!views[viewCount].ReadFrom(reader)) return false;
    }

    // Cleared first, since a reused object still holds the previous record's position.
    PositionNetworkViewId = -1;
    Position = {};
    if (!reader.ReadByte(PositionNetworkViewIndex)) return false;
    if (PositionNetworkViewIndex == NoPositionView) return reader.ReadPoint3(Position);
    // Checked against viewCount, not views.size(): with two views now and five earlier, index 3
    // would pick a stale one.
    if (PositionNetworkViewIndex >= viewCount) return false;
    PositionNetworkViewId = views[PositionNetworkViewIndex].Id;
    return true;
}

int NetworkPlayerRegularData::FindNetworkViewIndex(int id) const { return IndexOfId(NetworkViews(), id); }

} // namespace Torvane::NetworkBase
