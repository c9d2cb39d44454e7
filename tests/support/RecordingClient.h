/*
 * Stores what the server sends so that a test can look at it afterwards. The test makes progress
 * through `ProceedUntil`, which lets the client work and then checks a condition on the stored
 * lists.
 */
#pragma once

#include "net/transport/client/GameClient.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/serialization/PacketReader.h"
#include "support/WaitUntil.h"

#include <vector>

namespace Torvane {

// A bare game client that keeps all that it is told.
class RecordingClient final : public NetworkBase::GameClient, public NetworkBase::INetworkPeerListener {
public:
    using Code = NetworkBase::MessageContentCode;

    bool greeted = false;
    EventDictionary greeting; // the Connect reply
    std::vector<EventDictionary> events, errors;
    std::vector<Code> eventCodes; // beside `events`
    std::vector<uint8_t> firstBytesOfRecords;

    // After InitializeSocket: says Connect and takes the key of the reply.
    void Greet() {
        // Cleared first, so that a second greeting waits for its own reply.
        greeted = false;
        SendEvent({}, Code::Connect);
        ProceedUntil([this] { return greeted; });
    }

    void ProceedUntil(const std::function<bool()>& condition,
                      std::source_location where = std::source_location::current()) {
        // Proceeds before each check, so the condition sees what has just come in. `where`
        // defaults to the caller's place.
        WaitUntil([&] { return Proceed(), condition(); }, 120, where);
    }

private:
    void OnEventReceived(const EventDictionary& data, Code code) override {
        // Both lists grow together, so the same index gives an event and its code. The Connect
        // reply goes to `greeting` instead.
        if (code != Code::Connect) return eventCodes.push_back(code), events.push_back(data);
        ApplyEventKey(data.Get<std::vector<uint8_t>>(NetworkBase::EventKey::KeyPart));
        greeting = data;
        // Set last: whoever sees it finds the key applied and the greeting stored.
        greeted = true;
    }
    void OnRegularMessageReceived(NetworkLib::PacketReader& reader) override {
        // Keeps the first byte and leaves the rest of the message unread.
        firstBytesOfRecords.push_back(reader.ReadByte());
    }
    void OnErrorReceived(const EventDictionary& data) override { errors.push_back(data); }
};

} // namespace Torvane
