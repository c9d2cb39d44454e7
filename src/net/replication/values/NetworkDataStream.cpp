#include "net/replication/values/NetworkDataStream.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/serialization/PacketDictionary.h"

#include <algorithm>

namespace Torvane {

void NetworkDataStream::Send(uint8_t valueId, Block bytes) {
    const auto last = std::ranges::find(lastSendedValues, valueId, &NetworkValueData::id);
    if (last != lastSendedValues.end()) {
        const int64_t now = InstanceServerClient::Instance()->ServerTimestamp();
        if (!last->IsNextUpdateTimePassed(now) && FastSerializer::BytesEqual(last->value, bytes)) return;
        last->nextUpdateTime = now + Clock::TicksPerSecond;
    }
    if (std::ranges::count(sendDictionary, valueId) > 0)
        Log::Warning("Value with key [id: {0}] was already sended! Value will be overwritten!", valueId);
    else
        sendDictionary.push_back(valueId);
    CacheOf(valueId).Value.assign(bytes.begin(), bytes.end());
}

NetworkDataStream::ByteValueContainer& NetworkDataStream::CacheOf(uint8_t valueId) {
    const auto found = std::ranges::find(sendValueCache, valueId, &ByteValueContainer::id);
    return found == sendValueCache.end() ? sendValueCache.emplace_back(ByteValueContainer{valueId}) : *found;
}

bool NetworkDataStream::Receive(uint8_t valueId, Block& bytes) const {
    const auto found = std::ranges::find(lastReceivedValues, valueId, &NetworkValueData::id);
    if (found == lastReceivedValues.end()) return false;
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
    if (!Receive(valueId, bytes) || bytes.size() != size) return false;
    value = decode(bytes);
    return true;
}

bool NetworkDataStream::GetData(NetworkLib::PacketDictionaryWriter& dictWriter) {
    for (const uint8_t valueId : sendDictionary) {
        const Block bytes = CacheOf(valueId).Value;
        dictWriter.Add(valueId, bytes);
        UpdateNetworkValueData(lastSendedValues, valueId, bytes);
    }
    const bool any = !sendDictionary.empty();
    sendDictionary.clear();
    return any;
}

void NetworkDataStream::SetData(const NetworkLib::PacketDictionaryReader* dictReader) {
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
