#pragma once

#include "engine/core/Shared.h"
#include "net/transport/ComparableEndPoint.h"
#include "net/transport/SharedEvent.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/messages/RequestMessage.h"
#include "net/transport/sockets/SocketBase.h"
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace Torvane::NetworkBase {

// One end of a message session with one remote: it opens and dispatches what arrives, and frames what is sent.
// Any thread may send. It may outlive its socket; what it sends then is dropped.
class PeerBase {
public:
    // Raised with a message's size, on the thread that receives or sends it.
    SharedEvent<int> ReceiveBytes, SendBytes;

    PeerBase(const Shared<SocketBase>& socket, const ComparableEndPoint& endPoint, uint32_t sessionId = 0);
    virtual ~PeerBase() = default;

    const ComparableEndPoint& GetEndPoint() const { return endPoint; }
    uint32_t SessionId() const { return sessionId; }
    // Clock::Seconds of the last message received, or of the session's start.
    double LastRequestTime() const { return lastRequestTime; }

    // Takes a message whose outer cipher layer is already removed. Bad content is dropped; what a handler throws
    // reaches the caller.
    void ReceiveData(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket);

    // Reliable. A receiver delivers only payloads that are dictionaries.
    virtual void SendEventMessage(const TaggedValue& data, MessageContentCode messageContentCode);
    // To each of a range of pointers to peers, under its own session id and key.
    template <class Peers>
    static void SendEventMessage(const TaggedValue& data, MessageContentCode messageDataCode, const Peers& receivers) {
        for (const auto& receiver : receivers) receiver->SendEventMessage(data, messageDataCode);
    }
    virtual void SendErrorMessage(DataErrorCode error);

    // Frames the record in the packet and sends it to this session's remote.
    void SerializeAndSendRegularMessage(const PacketPoolItemRef& packet);
    // The same in two steps, for a relay: frame as this session's, then send to another's remote.
    void ReEncryptRegularMessage(const PacketPoolItemRef& packet);
    void SendRegularMessage(const PacketPoolItemRef& packet, const PeerBase& receiver, bool allowMerging);
    // The same for many framed packets at once, each to the end point beside it. A packet may stand for several
    // receivers; each is ciphered once.
    void SendRegularMessages(std::span<const PacketPoolItemRef> packets, std::span<const ComparableEndPoint> receivers,
                             bool allowMerging);

    void ApplyEventKey(std::span<const uint8_t> keyPart);
    void ApplyRegularDataKey(std::span<const uint8_t> keyPart);

    virtual void Disconnect(DisconnectionReasonCode) {}
    virtual void LeaveRoom() {}
    virtual void ClearReliableMessages() {}

protected:
    // To read the request's reader after the call, keep a copy of the root handle.
    virtual void ReceiveRegularMessage(const PacketPoolItemRef& /*rootIncomingPacket*/, RequestMessage&) {}
    virtual void ReceiveEventMessage(RequestMessage&) {}
    virtual void ReceiveErrorMessage(RequestMessage&) {}

    void SendEvent(const TaggedValue& data, MessageContentCode code, bool reliable);

    const ComparableEndPoint endPoint;
    std::atomic<uint32_t> sessionId;

private:
    void ReceiveEvent(Packet& message, RequestMessage& request);
    void ReceiveRegular(const PacketPoolItemRef& root, Packet& message, RequestMessage& request);
    void SendEncoded(std::span<const uint8_t> bytes, bool reliable);

    const std::weak_ptr<SocketBase> socket;
    std::atomic<double> lastRequestTime;
    KeyController keyController;
};

} // namespace Torvane::NetworkBase
