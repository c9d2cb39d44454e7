#pragma once

#include "engine/maths/Vector.h"
#include "net/transport/serialization/FastSerializer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Torvane {

namespace NetworkLib {
class PacketDictionaryReader;
class PacketDictionaryWriter;
} // namespace NetworkLib

// What travels in a stream as it lies in memory.
template <class T>
concept StreamValue =
    (std::is_arithmetic_v<T> && !std::same_as<T, double>) || std::is_enum_v<T> || std::same_as<T, Vector3>;

// One component's values of each regular-data tick, by an id of the component's own choosing. A value goes out when
// it has changed, and otherwise once a second. Each id keeps its buffers, so the steady state allocates nothing.
class NetworkDataStream {
public:
    using Block = FastSerializer::Block;

    void Send(uint8_t valueId, Block bytes);
    template <StreamValue T> void Send(uint8_t valueId, T value) { Send(valueId, FastSerializer::Write(value)); }

    // The latest bytes, from this record or an earlier one; false if none ever came.
    bool Receive(uint8_t valueId, Block& bytes) const;

    // A value of another size, or one that is not finite, counts as not received and leaves `value` as it is.
    template <StreamValue T> bool Receive(uint8_t valueId, T& value) const {
        Block bytes;
        if (!Receive(valueId, bytes) || bytes.size() != sizeof(T)) return false;
        const T received = Decode<T>(bytes);
        if (!IsSound(received)) return false;
        value = received;
        return true;
    }
    bool ReceiveFixedU9f7(uint8_t valueId, float& value) const;
    bool ReceiveFixed11f12(uint8_t valueId, float& value) const;

    // How long the latest record waited in the transport's queue; 0 if it held nothing for this stream.
    int64_t LastPacketDelayMiliseconds() const { return lastPacketDelayMiliseconds; }

    // Hands over what was sent in this tick, and tells whether there was anything.
    bool GetData(NetworkLib::PacketDictionaryWriter& dictWriter);
    void SetData(const NetworkLib::PacketDictionaryReader* dictReader);

private:
    // A value's bytes, in place while they are few, as every value sent is: a tick's look at each value then touches
    // no memory of its own.
    class ValueBytes {
    public:
        Block View() const { return spilled.empty() ? Block(held.data(), size) : Block(spilled); }
        void Assign(Block bytes);

    private:
        std::array<uint8_t, 16> held{};
        uint8_t size = 0;
        std::vector<uint8_t> spilled;
    };
    // One value id of the sending side: what went out last, and what goes out in this tick.
    struct SentValue {
        uint8_t id = 0;
        bool wasSent = false, queued = false;
        // In ticks of server time: when an unchanged value is due again.
        int64_t nextUpdateTime = 0;
        ValueBytes sent, pending;
    };
    struct NetworkValueData {
        uint8_t id = 0;
        std::vector<uint8_t> value;
    };
    using Values = std::vector<NetworkValueData>;

    template <class T> static T Decode(Block bytes) {
        if constexpr (std::same_as<T, bool>)
            return FastSerializer::ReadBool(bytes);
        else
            return FastSerializer::Read<T>(bytes);
    }
    static bool IsSound(float value) { return std::isfinite(value); }
    static bool IsSound(Vector3 value) { return IsFinite(value); }
    static bool IsSound(auto) { return true; }
    bool ReceiveFixed(uint8_t valueId, size_t size, float (*decode)(Block), float& value) const;
    static void UpdateNetworkValueData(Values& target, uint8_t id, Block bytes);
    // Made at the first send of the id; its place in `sentValues` stays.
    size_t SentValueOf(uint8_t valueId);

    std::vector<SentValue> sentValues;
    Values lastReceivedValues;
    // Where in `sentValues` the values queued in this tick are, in the order of their first send.
    std::vector<size_t> queuedValues;
    int64_t lastPacketDelayMiliseconds = 0;
};

} // namespace Torvane
