#pragma once

#include "net/transport/packets/Packet.h"
#include "net/transport/protocol/ProtocolCodes.h"
#include "net/transport/serialization/PacketReader.h"
#include "net/transport/serialization/TaggedValue.h"
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Torvane::NetworkBase {

// The last bytes of every message: type, content code, the sender's session id (u32) and a short hash (u32).
struct MessageTrailer {
    static constexpr uint32_t Size = 10;
    static constexpr uint32_t TypeOffset = 0, ContentCodeOffset = 1, SessionIdOffset = 2, HashOffset = 6;
};

// Frames and opens messages, with the inner cipher layer over payload and content code. The outer layer is the
// caller's. An empty key means no inner layer. Safe on any thread.
namespace DataHandler {

using Key = std::span<const uint8_t>;

std::vector<uint8_t> Serialize(const TaggedValue& dataObject, MessageTypeCode messageTypeFlag,
                               MessageContentCode messageContentCode, uint32_t sessionId,
                               Key contentEncryptionKey = {});
// Frames the record that the packet holds, in place. A packet without room for the trailer is a ProtocolError.
void SerializePacket(NetworkLib::Packet& packet, MessageTypeCode messageTypeFlag, MessageContentCode messageContentCode,
                     uint32_t sessionId, Key contentEncryptionKey = {});

// These check the hash and decipher in place, after which the content code can be read. They log why they give none.
std::optional<EventDictionary> Deserialize(std::span<uint8_t> data, Key contentEncryptionKey = {});
std::optional<NetworkLib::PacketReader> DeserializePacket(NetworkLib::Packet& packet, Key contentEncryptionKey = {});
// All but the trailer, as text.
std::string DeserializeToString(std::span<const uint8_t> message);

uint32_t GetShortHash(std::span<const uint8_t> bytes);
// Whether the trailer's hash matches the rest of the message; false for one too short to have a trailer.
bool HasValidHash(std::span<const uint8_t> message);

// The trailer's fields; each is 0 when the message is too short to hold it.
MessageTypeCode GetMessageTypeFlag(std::span<const uint8_t> message);
MessageContentCode GetContentCode(std::span<const uint8_t> message);
uint32_t GetSessionId(std::span<const uint8_t> message);
uint32_t GetShortHashOnly4Bytes(std::span<const uint8_t> message);

} // namespace DataHandler
} // namespace Torvane::NetworkBase
