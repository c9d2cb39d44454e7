#pragma once

#include "net/transport/packets/Packet.h"
#include "net/transport/serialization/PacketDictionary.h"
#include "net/transport/serialization/PacketReader.h"
#include "net/transport/serialization/PacketWriter.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace Torvane {

// The items of one count-form dictionary, by key.
using Items = std::map<uint8_t, std::vector<uint8_t>>;

// A count-form dictionary as one tick writes it, and as a receiver reads it back.
class Wire {
public:
    // What the writer wrote, or nothing when it said that it had nothing.
    Items Write(const std::function<bool(NetworkLib::PacketDictionaryWriter&)>& write) {
        NetworkLib::PacketWriter writer(packet);
        NetworkLib::PacketDictionaryWriter dictionary(writer);
        if (!write(dictionary)) {
            dictionary.Rollback();
            return {};
        }
        EXPECT_TRUE(dictionary.Finish());
        Read();
        Items items;
        for (const auto& [key, item, nested] : reader.Entries()) items[key].assign(item.begin(), item.end());
        return items;
    }

    // A dictionary of these items, as a receiver gets it.
    const NetworkLib::PacketDictionaryReader& Of(const Items& items) {
        NetworkLib::PacketWriter writer(packet);
        NetworkLib::PacketDictionaryWriter dictionary(writer);
        for (const auto& [key, item] : items) dictionary.Add(key, item);
        EXPECT_TRUE(dictionary.Finish());
        Read();
        return reader;
    }

private:
    void Read() {
        NetworkLib::PacketReader packetReader(packet);
        EXPECT_TRUE(reader.ReadAll(packetReader));
    }

    NetworkLib::Packet packet{1024};
    NetworkLib::PacketDictionaryReader reader;
};

} // namespace Torvane
