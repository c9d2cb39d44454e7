/*
 * Drives a bare ENet connection by hand and speaks enough of the server's protocol to open a
 * session. Nothing arrives unless Service runs; it updates the flags and stores each payload in
 * `received`, where Read decodes it by index. Greet goes first: it waits for the connection, sends
 * the opening event and takes the session's key from the reply.
 */
#include "support/LongMessageClient.h"

#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/packets/MessageID.h"
#include "net/transport/protocol/EventKey.h"
#include "support/WaitUntil.h"

#include <enet/enet.h>

namespace Torvane {
namespace {

constexpr auto UserPacket = uint8_t(NetworkLib::MessageID::ID_USER_PACKET_ENUM);

} // namespace

LongMessageClient::LongMessageClient(int port) {
    enet_initialize();
    // A null address makes a host that only connects out, here with one peer and one channel; the
    // zeros set no bandwidth limits.
    host = enet_host_create(nullptr, 1, 1, 0, 0);
    // The largest packet that this host sends or accepts: 1,048,576 bytes.
    host->maximumPacketSize = 1 << 20;
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    // ENet expects the port in host byte order and converts it itself.
    address.port = uint16_t(port);
    // The server asks for no password, whose hash is 0.
    peer = enet_host_connect(host, &address, 1, 0);
}

LongMessageClient::~LongMessageClient() { enet_host_destroy(host); }

void LongMessageClient::Service() {
    ENetEvent event;
    // A time-out of 0 returns at once when nothing is waiting, so the caller has to keep calling.
    while (enet_host_service(host, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) closed = true;
        if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
        // The server's goodbye.
        if (event.packet->dataLength == 0) closed = true;
        // The first byte tells the kind and is dropped: a user packet with 5 and 6 after it is
        // stored as {5, 6}. A packet of the kind byte alone is not kept.
        if (event.packet->dataLength > 1 && event.packet->data[0] == UserPacket)
            received.emplace_back(event.packet->data + 1, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
    }
}

void LongMessageClient::Send(std::span<const uint8_t> message) {
    std::vector<uint8_t> bytes{UserPacket};
    bytes.insert(bytes.end(), message.begin(), message.end());
    // ENet copies the bytes, so the local vector may go. Sending only queues the packet; the flush
    // puts it on the wire.
    enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
}

EventDictionary LongMessageClient::Read(size_t index) const {
    // A copy, as Decrypt works in place and the stored message must stay readable again. The
    // common key comes off first, then the event key.
    std::vector<uint8_t> message = received.at(index);
    NetworkBase::EncryptionHandler::Decrypt(message, NetworkBase::KeyController::CommonEncryptionKey());
    return NetworkBase::DataHandler::Deserialize(message, *keys.EventEncryptionKey()).value();
}

void LongMessageClient::Greet() {
    using NetworkBase::EventKey;
    // The comma runs Service before each look at the flag; without it the flag would never change.
    WaitUntil([&] { return Service(), connected; });
    // Counted before sending, so that the first message after the request is found even if others
    // came earlier.
    const size_t before = received.size();
    Send(NetworkBase::DataSender::EncodeEvent(EventDictionary{{EventKey::NetworkApiVersion, "3.3"},
                                                              {EventKey::BuildVersion, "1.0"},
                                                              {EventKey::DeviceId, "raw"},
                                                              {EventKey::MasterServerPlayerId, 7}},
                                              NetworkBase::MessageContentCode::Connect));
    WaitUntil([&] { return Service(), received.size() > before; });
    // The reply is read before its key part is installed, so under the key state that `keys` had
    // until then; later reads use the session's key.
    keys.InitializeEventEncryptionKey(Read(before).Get<std::vector<uint8_t>>(EventKey::KeyPart));
}

} // namespace Torvane
