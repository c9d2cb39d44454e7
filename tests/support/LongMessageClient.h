#pragma once

#include "net/transport/messages/KeyController.h"
#include "net/transport/serialization/TaggedValue.h"

#include <cstdint>
#include <span>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace Torvane {

// A client of a server's transport with a transport of its own, which sends longer messages than the game's can.
class LongMessageClient {
public:
    // Starts to connect to a server on the loopback port.
    explicit LongMessageClient(int port);
    ~LongMessageClient();
    LongMessageClient(const LongMessageClient&) = delete;
    LongMessageClient& operator=(const LongMessageClient&) = delete;

    // Takes what has come, and puts on the wire what was sent.
    void Service();
    // Reliably, as one message of the program's kind.
    void Send(std::span<const uint8_t> message);
    // The payload of a message received, read under the session's event key.
    EventDictionary Read(size_t index) const;

    // Connects, opens a session and takes its event key.
    void Greet();

    NetworkBase::KeyController keys;
    std::vector<std::vector<uint8_t>> received;
    bool connected = false, closed = false;

private:
    _ENetHost* host;
    _ENetPeer* peer;
};

} // namespace Torvane
