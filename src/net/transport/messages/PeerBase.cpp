/*
 * Carries one session's traffic in both directions between the socket and the derived peer.
 * Incoming messages arrive without their outer layer, are sorted by type, opened with the matching
 * session key and handed to the overrides. Outgoing events and errors are encoded into fresh
 * bytes, while regular messages are framed and ciphered inside their own packet. The socket is
 * locked for each send, and once it is gone nothing is sent.
 */
#include "net/transport/messages/PeerBase.h"

#include "engine/core/Clock.h"
#include "net/transport/ConsoleLogger.h"
#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/messages/EncryptionHandler.h"
#include <algorithm>

namespace Torvane::NetworkBase {

namespace {

const ConsoleClassLogger logger("PeerBase");
// Regular data may come before the keys, from a peer that sends it at will.
LineRateLimit keyless;

} // namespace

PeerBase::PeerBase(const Shared<SocketBase>& socket, const ComparableEndPoint& endPoint, uint32_t sessionId)
    : endPoint(endPoint), sessionId(sessionId), socket(socket), lastRequestTime(Clock::Seconds()) {}

void PeerBase::ReceiveData(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket) {
    // The type can be read before a key is chosen, because the inner cipher leaves it alone.
    RequestMessage request{*this, DataHandler::GetMessageTypeFlag(incomingPacket.UserData())};
    lastRequestTime = Clock::Seconds();
    ReceiveBytes(int(incomingPacket.UserDataLength()));

    switch (request.messageTypeFlag) {
    case MessageTypeCode::RegularData: return ReceiveRegular(rootIncomingPacket, incomingPacket, request);
    case MessageTypeCode::Event: return ReceiveEvent(incomingPacket, request);
    case MessageTypeCode::Error: request.rawData = incomingPacket.ToUserBytes(); return ReceiveErrorMessage(request);
    default: return;
    }
}

void PeerBase::ReceiveEvent(Packet& message, RequestMessage& request) {
    // Copied first, because Deserialize deciphers in place. The raw data thus still carries the
    // inner layer.
    request.rawData = message.ToUserBytes();
    auto data = DataHandler::Deserialize(message.UserData(), *keyController.EventEncryptionKey());
    if (!data) return;
    // Only correct after Deserialize, since the content code is ciphered along with the payload.
    request.messageContentCode = DataHandler::GetContentCode(message.UserData());
    request.data = std::move(*data);
    ReceiveEventMessage(request);
}

void PeerBase::ReceiveRegular(const PacketPoolItemRef& root, Packet& message, RequestMessage& request) {
    // Holding the key lets this message finish with it even if another thread puts a new one in
    // the slot meanwhile.
    const KeyController::Key key = keyController.RegularDataEncryptionKey();
    // An underived key is a single byte. A derived key is as long as its key part, so a part needs
    // at least two bytes for regular data to get through.
    if (key->size() < 2)
        return logger.Warn(keyless, "PeerBase.ReceiveData MessageTypeCode.RegularData: regularDataEncryptionKey not "
                                    "initialized yet. Message will be skipped.");
    const auto reader = DataHandler::DeserializePacket(message, *key);
    if (!reader) return;
    request.messageContentCode = DataHandler::GetContentCode(message.UserData());
    request.Reader = *reader;
    ReceiveRegularMessage(root, request);
}

void PeerBase::SendEventMessage(const TaggedValue& data, MessageContentCode messageContentCode) {
    SendEvent(data, messageContentCode, true);
}

void PeerBase::SendEvent(const TaggedValue& data, MessageContentCode code, bool reliable) {
    // The temporary Shared lasts until the end of this statement, which keeps the key's bytes
    // alive while they are used.
    SendEncoded(DataSender::EncodeEvent(data, code, sessionId, *keyController.EventEncryptionKey()), reliable);
}

void PeerBase::SendErrorMessage(DataErrorCode error) { SendEncoded(DataSender::EncodeError(error, sessionId), false); }

void PeerBase::SendEncoded(std::span<const uint8_t> bytes, bool reliable) {
    if (const auto openSocket = socket.lock()) openSocket->SendData(bytes, endPoint, reliable);
    SendBytes(int(bytes.size()));
}

void PeerBase::SerializeAndSendRegularMessage(const PacketPoolItemRef& packet) {
    // Framing comes before the outer cipher that SendRegularMessage applies. Both change the
    // packet, so the count below includes the trailer: a 90-byte record is reported as 100.
    ReEncryptRegularMessage(packet);
    SendRegularMessage(packet, *this, false);
    SendBytes(int(packet->UserDataLength()));
}

void PeerBase::ReEncryptRegularMessage(const PacketPoolItemRef& packet) {
    DataHandler::SerializePacket(*packet, MessageTypeCode::RegularData, MessageContentCode::RegularMessage, sessionId,
                                 *keyController.RegularDataEncryptionKey());
}

void PeerBase::SendRegularMessage(const PacketPoolItemRef& packet, const PeerBase& receiver, bool allowMerging) {
    // Ciphers in place, so a framed packet may pass through here only once. The receiver supplies
    // just the address; the socket is this peer's own.
    EncryptionHandler::Encrypt(packet->UserData(), KeyController::CommonEncryptionKey());
    if (const auto openSocket = socket.lock()) openSocket->SendData(packet, receiver.endPoint, false, allowMerging);
}

void PeerBase::SendRegularMessages(std::span<const PacketPoolItemRef> packets,
                                   std::span<const ComparableEndPoint> receivers, bool allowMerging) {
    // Kept per thread so that its storage is reused between calls. It must be cleared each time,
    // or a packet object used again later would be skipped.
    thread_local std::vector<const Packet*> ciphered;
    ciphered.clear();
    for (const PacketPoolItemRef& packet : packets) {
        // The same packet may be listed more than once, and a second pass would add the key twice.
        // With a key byte of 5, 10 would become 20, and the receiver would get 15 back.
        if (std::ranges::find(ciphered, &*packet) != ciphered.end()) continue;
        ciphered.push_back(&*packet);
        EncryptionHandler::Encrypt(packet->UserData(), KeyController::CommonEncryptionKey());
    }
    if (const auto openSocket = socket.lock()) openSocket->SendData(packets, receivers, allowMerging);
}

void PeerBase::ApplyEventKey(std::span<const uint8_t> keyPart) {
    keyController.InitializeEventEncryptionKey(keyPart);
    // Events are ciphered when they are encoded, so earlier ones carry the old key. The clearing
    // comes after the new key is in place; a key part that throws leaves both untouched.
    ClearReliableMessages();
}

void PeerBase::ApplyRegularDataKey(std::span<const uint8_t> keyPart) {
    keyController.InitializeRegularDataEncryptionKey(keyPart);
}

} // namespace Torvane::NetworkBase
