/*
 * Turns payloads into framed messages and back, working in place on the message bytes. Sealing
 * writes type and content code, applies the inner cipher, then adds the session id and a hash over
 * all that precedes it. Opening goes the other way: it checks the hash first, then deciphers, and
 * only then is the payload parsed. The field getters read the trailer from the end of the message,
 * so they need no payload length. The outer cipher must already be off when a message is opened or
 * a field is read.
 */
#include "net/transport/messages/DataHandler.h"

#include "net/transport/ConsoleLogger.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/serialization/FastSerializer.h"
#include "net/transport/serialization/SimpleSerializer.h"
#include <algorithm>

namespace Torvane::NetworkBase::DataHandler {

namespace {

namespace FastSerializer = NetworkLib::FastSerializer;

// Shifts start again every 24 bytes and so stay between 0 and 23, which lets even a byte of 255
// fit in 32 bits after its shift.
constexpr size_t HashPeriod = 24;
constexpr size_t HashSize = MessageTrailer::Size - MessageTrailer::HashOffset;

const ConsoleClassLogger logger("DataHandler");
// A peer can send any number of broken datagrams.
LineRateLimit badHashes, badPayloads;

template <class T> T TrailerField(std::span<const uint8_t> message, uint32_t offset) {
    // Offsets count from the trailer's start, so the session id at offset 2 begins 10 - 2 = 8
    // bytes before the end. In a 30-byte message that is index 22.
    const size_t fromEnd = MessageTrailer::Size - offset;
    return message.size() < fromEnd ? T{} : FastSerializer::Load<T>(message.last(fromEnd).data());
}

// Ciphers the payload and the content code. The type between them stays as it is.
void ApplyInnerLayer(std::span<uint8_t> message, Key key, void (*cipher)(std::span<uint8_t>, Key)) {
    // The message must hold a whole trailer, or this subtraction wraps. With 20 payload bytes the
    // cipher runs over the first 22 bytes, and the type at index 20 is then put back. The key
    // still advances past the type, so the content code takes the key byte for position 21 in both
    // directions.
    const size_t payloadLength = message.size() - MessageTrailer::Size;
    const uint8_t type = message[payloadLength];
    cipher(message.first(payloadLength + MessageTrailer::SessionIdOffset), key);
    message[payloadLength] = type;
}

// The message ends with room for the trailer.
void Seal(std::span<uint8_t> message, MessageTypeCode type, MessageContentCode code, uint32_t sessionId, Key key) {
    uint8_t* trailer = message.last(MessageTrailer::Size).data();
    trailer[MessageTrailer::TypeOffset] = uint8_t(type);
    trailer[MessageTrailer::ContentCodeOffset] = uint8_t(code);
    // The content code has to be in place before this step, as it is ciphered with the payload.
    // The session id follows it and stays readable without the session's key.
    ApplyInnerLayer(message, key, EncryptionHandler::Encrypt);
    std::ranges::copy(FastSerializer::WriteUInt4(sessionId), trailer + MessageTrailer::SessionIdOffset);
    // The hash covers the ciphered bytes, the type and the session id, everything but its own four
    // bytes. It must therefore be the last field written.
    const uint32_t hash = GetShortHash(message.first(message.size() - HashSize));
    std::ranges::copy(FastSerializer::WriteUInt4(hash), trailer + MessageTrailer::HashOffset);
}

bool Open(std::span<uint8_t> message, Key key) {
    if (message.size() < MessageTrailer::Size) return false;
    // Checked before deciphering, because the hash was taken over the ciphered bytes. A message
    // that fails is left as it came.
    if (!HasValidHash(message)) {
        logger.Warn(badHashes, "Input hash not match. Input [{0}] Second [{1}]", GetShortHashOnly4Bytes(message),
                    GetShortHash(message.first(message.size() - HashSize)));
        return false;
    }
    ApplyInnerLayer(message, key, EncryptionHandler::Decrypt);
    return true;
}

} // namespace

std::vector<uint8_t> Serialize(const TaggedValue& dataObject, MessageTypeCode messageTypeFlag,
                               MessageContentCode messageContentCode, uint32_t sessionId, Key contentEncryptionKey) {
    std::vector<uint8_t> message = SimpleSerializer::Serialize(dataObject);
    message.resize(message.size() + MessageTrailer::Size);
    Seal(message, messageTypeFlag, messageContentCode, sessionId, contentEncryptionKey);
    return message;
}

void SerializePacket(NetworkLib::Packet& packet, MessageTypeCode messageTypeFlag, MessageContentCode messageContentCode,
                     uint32_t sessionId, Key contentEncryptionKey) {
    const uint32_t length = packet.UserDataLength() + MessageTrailer::Size;
    // Tested before the length changes, so a throw leaves the packet as it was. With a maximum of
    // 100 bytes, a record of 90 still fits and one of 91 does not.
    if (length > packet.UserDataMaxLength())
        throw ProtocolError("A record of {0} bytes leaves no room for the trailer", packet.UserDataLength());
    packet.SetUserDataLength(length);
    Seal(packet.UserData(), messageTypeFlag, messageContentCode, sessionId, contentEncryptionKey);
}

std::optional<EventDictionary> Deserialize(std::span<uint8_t> data, Key contentEncryptionKey) {
    if (!Open(data, contentEncryptionKey)) return std::nullopt;
    try {
        // Parsing can throw on a malformed payload even when the hash matches; that ends here as
        // no result. So does a payload that is not a dictionary.
        const TaggedValue payload = SimpleSerializer::Deserialize(data.first(data.size() - MessageTrailer::Size));
        if (payload.Is<EventDictionary>()) return payload.As<EventDictionary>();
    } catch (const std::exception& error) {
        logger.Error(badPayloads, "{0}", error.what());
    }
    return std::nullopt;
}

std::optional<NetworkLib::PacketReader> DeserializePacket(NetworkLib::Packet& packet, Key contentEncryptionKey) {
    if (!Open(packet.UserData(), contentEncryptionKey)) return std::nullopt;
    return NetworkLib::PacketReader(packet);
}

std::string DeserializeToString(std::span<const uint8_t> message) {
    // Neither the hash nor the inner layer is dealt with here; the bytes are read as they stand.
    if (message.size() < MessageTrailer::Size) return {};
    return FastSerializer::ReadString(message.first(message.size() - MessageTrailer::Size));
}

uint32_t GetShortHash(std::span<const uint8_t> bytes) {
    uint32_t hash = 0;
    for (size_t start = 0; start < bytes.size(); start += HashPeriod) {
        const size_t count = std::min(HashPeriod, bytes.size() - start);
        // Each byte is shifted by its place in the group and added modulo 2^32. The bytes 1, 2, 3
        // give 1 + 4 + 12 = 17.
        for (size_t i = 0; i < count; ++i) hash += uint32_t(bytes[start + i]) << i;
    }
    return hash;
}

bool HasValidHash(std::span<const uint8_t> message) {
    return message.size() >= MessageTrailer::Size &&
           GetShortHashOnly4Bytes(message) == GetShortHash(message.first(message.size() - HashSize));
}

MessageTypeCode GetMessageTypeFlag(std::span<const uint8_t> message) {
    return MessageTypeCode(TrailerField<uint8_t>(message, MessageTrailer::TypeOffset));
}

MessageContentCode GetContentCode(std::span<const uint8_t> message) {
    // Ciphered until the message has been opened, unlike the type, which can be read before.
    return MessageContentCode(TrailerField<uint8_t>(message, MessageTrailer::ContentCodeOffset));
}

uint32_t GetSessionId(std::span<const uint8_t> message) {
    return TrailerField<uint32_t>(message, MessageTrailer::SessionIdOffset);
}

uint32_t GetShortHashOnly4Bytes(std::span<const uint8_t> message) {
    return TrailerField<uint32_t>(message, MessageTrailer::HashOffset);
}

} // namespace Torvane::NetworkBase::DataHandler
