/*
 * Keeps one component's outgoing and incoming values by id. `Send` compares the bytes with those
 * last handed over and queues them if they differ or are due again; `GetData` then writes the
 * queue to the packet and remembers the bytes as sent. On the other side `SetData` copies a
 * record's entries over the stored ones, and the receive methods read from that store, so a value
 * stays readable through records that lack it.
 */
#include "net/replication/values/NetworkDataStream.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/serialization/PacketDictionary.h"

#include <algorithm>

namespace Torvane {

void NetworkDataStream::ValueBytes::Assign(Block bytes) {
    // Up to 16 bytes stay in place. `size` is left alone for longer ones, as `View` goes by
    // `spilled` whenever that is not empty.
    if (bytes.size() > held.size()) {
        spilled.assign(bytes.begin(), bytes.end());
        return;
    }
    // Without this `View` would go on showing the earlier, longer value.
    spilled.clear();
    std::ranges::copy(bytes, held.begin());
    size = uint8_t(bytes.size());
}

void NetworkDataStream::Send(uint8_t valueId, Block bytes) {
    const size_t index = SentValueOf(valueId);
    SentValue& value = sentValues[index];
    if (value.wasSent) {
        const int64_t now = InstanceServerClient::Instance()->ServerTimestamp();
        // For a value that has gone out before, a send let through at 5.0 s makes it due at 6.0 s:
        // the same bytes are dropped at 5.5 s and pass at 6.0 s, while changed bytes pass at once.
        if (now < value.nextUpdateTime && FastSerializer::BytesEqual(value.sent.View(), bytes)) return;
        value.nextUpdateTime = now + Clock::TicksPerSecond;
    }
    // A second send in one tick replaces the pending bytes but keeps the one place in the queue,
    // so the packet gets no duplicate id.
    if (value.queued)
        Log::Warning("Value with key [id: {0}] was already sended! Value will be overwritten!", valueId);
    else
        queuedValues.push_back(index);
    value.queued = true;
    value.pending.Assign(bytes);
}

// Gives an index rather than a reference, since a new id can make the vector grow and move its
// elements.
size_t NetworkDataStream::SentValueOf(uint8_t valueId) {
    const auto found = std::ranges::find(sentValues, valueId, &SentValue::id);
    if (found != sentValues.end()) return size_t(found - sentValues.begin());
    sentValues.push_back({.id = valueId});
    return sentValues.size() - 1;
}

bool NetworkDataStream::Receive(uint8_t valueId, Block& bytes) const {
    const auto found = std::ranges::find(lastReceivedValues, valueId, &NetworkValueData::id);
    if (found == lastReceivedValues.end()) return false;
    // A view into the store, not a copy: a later `SetData` may overwrite the bytes behind it.
    bytes = found->value;
    return true;
}

bool NetworkDataStream::ReceiveFixedU9f7(uint8_t valueId, float& value) const {
    return ReceiveFixed(valueId, FastSerializer::SizeOfFloatAsFixedU9f7, FastSerializer::ReadFloatAsFixedU9f7, value);
}

bool NetworkDataStream::ReceiveFixed11f12(uint8_t valueId, float& value) const {
    return ReceiveFixed(valueId, FastSerializer::SizeOfFloatAsFixed11f12, FastSerializer::ReadFloatAsFixed11f12, value);
}

bool NetworkDataStream::ReceiveFixed(uint8_t valueId, size_t size, float (*decode)(Block), float& value) const {
    Block bytes;
    // The size is checked before decoding, so `decode` never sees a block of another length.
    if (!Receive(valueId, bytes) || bytes.size() != size) return false;
    value = decode(bytes);
    return true;
}

bool NetworkDataStream::GetData(NetworkLib::PacketDictionaryWriter& dictWriter) {
    for (const size_t index : queuedValues) {
        SentValue& value = sentValues[index];
        dictWriter.Add(value.id, value.pending.View());
        // Becomes the baseline for the comparison in `Send`, which is why it is set on handing
        // over and not on queueing.
        value.sent = value.pending;
        value.wasSent = true;
        value.queued = false;
    }
    const bool any = !queuedValues.empty();
    queuedValues.clear();
    return any;
}

void NetworkDataStream::SetData(const NetworkLib::PacketDictionaryReader* dictReader) {
    // A null reader sets the delay to 0 and leaves the received values as they were.
    lastPacketDelayMiliseconds = dictReader ? dictReader->GetPacket()->UserDelayMiliseconds : 0;
    if (!dictReader) return;
    for (const auto& [key, item, nested] : dictReader->Entries()) UpdateNetworkValueData(lastReceivedValues, key, item);
}

void NetworkDataStream::UpdateNetworkValueData(Values& target, uint8_t id, Block bytes) {
    const auto found = std::ranges::find(target, id, &NetworkValueData::id);
    (found == target.end() ? target.emplace_back(NetworkValueData{id}) : *found)
        .value.assign(bytes.begin(), bytes.end());
}

} // namespace Torvane
