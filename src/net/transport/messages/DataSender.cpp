/*
 * Builds event and error messages ready for the wire and takes the outer layer off incoming ones.
 * DataHandler frames the payload first, and the common key then covers the whole result, trailer
 * included. A receiver must remove that layer before it reads the type or checks the hash.
 */
#include "net/transport/messages/DataSender.h"

#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/protocol/EventKey.h"

namespace Torvane::NetworkBase::DataSender {

std::vector<uint8_t> EncodeEvent(const TaggedValue& data, MessageContentCode code, uint32_t sessionId,
                                 std::span<const uint8_t> eventKey) {
    std::vector<uint8_t> bytes = DataHandler::Serialize(data, MessageTypeCode::Event, code, sessionId, eventKey);
    EncryptionHandler::Encrypt(bytes, KeyController::CommonEncryptionKey());
    return bytes;
}

std::vector<uint8_t> EncodeError(DataErrorCode error, uint32_t sessionId) {
    const EventDictionary data{{EventKey::ErrorCode, uint8_t(error)}};
    // No inner key is passed, so an error can be read whatever event key the receiver holds.
    std::vector<uint8_t> bytes =
        DataHandler::Serialize(data, MessageTypeCode::Error, MessageContentCode::None, sessionId);
    EncryptionHandler::Encrypt(bytes, KeyController::CommonEncryptionKey());
    return bytes;
}

void RemoveCommonLayer(Packet& message) {
    EncryptionHandler::Decrypt(message.UserData(), KeyController::CommonEncryptionKey());
}

} // namespace Torvane::NetworkBase::DataSender
