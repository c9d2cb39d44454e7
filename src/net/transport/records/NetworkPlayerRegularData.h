#pragma once

#include "net/transport/serialization/PacketDictionary.h"

#include <span>
#include <vector>

// The parsed form of a regular-data record. It points into the received packet, whose handle must be held meanwhile.
//   record: player id (u16), server time (8), view count (1), the views, index of the position view (1),
//           and the position (12) when that index is NoPositionView
//   view:   net id (u16), component count (1), for each its id (1) and a dictionary, then the TransformDictionary
namespace Torvane::NetworkBase {

// Where the fixed fields of a regular-data record lie.
struct RegularDataRecord {
    static constexpr uint32_t PlayerNetIdOffset = 0;
    static constexpr uint32_t ServerTimeOffset = 2;
    static constexpr uint32_t ViewCountOffset = 10;
    // The player id and the server time, which a relay passes on unchanged.
    static constexpr uint32_t HeaderLength = ViewCountOffset;
};

struct NetworkComponentRegularData {
    uint8_t Id = 0;
    NetworkLib::PacketDictionaryReader DictReader;
};

class NetworkViewRegularData {
public:
    static constexpr int MaxComponents = 254;

    bool ReadFrom(NetworkLib::PacketReader& reader);

    std::span<const NetworkComponentRegularData> NetworkComponents() const {
        return {components.data(), componentCount};
    }
    // -1 when the view holds nothing for that component.
    int FindNetworkComponentIndex(int id) const;

    uint16_t Id = 0;
    NetworkLib::PacketDictionaryReader TransformViewDictReader;
    // The whole view, which the server relays byte for byte.
    FastSerializer::Block RawMemBlock;

private:
    std::vector<NetworkComponentRegularData> components;
    size_t componentCount = 0;
};

// One player's record of one tick. Entries are kept from read to read, so a long-lived object stops allocating.
class NetworkPlayerRegularData {
public:
    static constexpr int MaxViews = 253;
    static constexpr uint8_t NoPositionView = 255;

    // The id of the record at the reader's offset, without moving the reader.
    static uint16_t GetPlayerNetId(const NetworkLib::PacketReader& reader);

    // False when the record is cut short or its position index names no view.
    bool ReadFrom(NetworkLib::PacketReader& reader);

    std::span<const NetworkViewRegularData> NetworkViews() const { return {views.data(), viewCount}; }
    // -1 when the record does not hold that view.
    int FindNetworkViewIndex(int id) const;

    uint16_t PlayerNetId = 0;
    int64_t ServerTime = 0;
    uint8_t PositionNetworkViewIndex = NoPositionView;
    // -1 when the record carries its own Position instead.
    int PositionNetworkViewId = -1;
    NetworkLib::Point3 Position;

private:
    std::vector<NetworkViewRegularData> views;
    size_t viewCount = 0;
};

} // namespace Torvane::NetworkBase
