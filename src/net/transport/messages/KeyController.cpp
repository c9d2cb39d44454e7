/*
 * Supplies the common key and derives a session's event and regular-data keys. A key part, such as
 * GenerateKeyPart makes, is added to a configured text to give the key, so two ends agree when
 * they share both the part and the text. Until then each key is a placeholder that leaves bytes
 * unchanged.
 */
#include "net/transport/messages/KeyController.h"

#include "engine/platform/Setting.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/protocol/ProtocolError.h"
#include <random>
#include <string>

namespace Torvane::NetworkBase {

namespace {

const Setting<std::string> CommonKey{"net.common_key", "Tq7#vLx2!pR9mWz4$kB6nYc8&dH3jFs5*gA1e",
                                     "Outer cipher key, 37 bytes; the same in every program of a deployment"};
const Setting<std::string> EventMessagesEncryptionKeyPart{"net.event_key_part", "u4N!c9Kd#w2Xr7Mb$h5Zt8Ve&q3Ly6",
                                                          "30 characters mixed into every session's event key"};
const Setting<std::string> RegularDataEncryptionKeyPart{"net.regular_key_part",
                                                        "f8J#s3Pw!n6Cx1Gk$r9Um4Ea&y7Db2Sh*v5Qz0Wt@i3",
                                                        "43 characters mixed into every room's regular-data key"};

std::vector<uint8_t> BytesOfText(const std::string& text) { return {text.begin(), text.end()}; }

KeyController::Key DeriveKey(std::span<const uint8_t> keyPart, const std::string& partText) {
    if (keyPart.empty()) throw ProtocolError("A key part must not be empty");
    // The key is as long as the key part, and the text repeats or is cut to fit. A first part byte
    // of 5 and a text starting with A, which is 65, give 70.
    return MakeShared<std::vector<uint8_t>>(EncryptionHandler::EncryptCopy(keyPart, BytesOfText(partText)));
}

} // namespace

KeyController::KeyController() {
    // Adding zero changes nothing, so events can be exchanged before a key is derived. PeerBase
    // takes the length of one as the sign that the regular-data key is not there yet.
    const Key identity = MakeShared<std::vector<uint8_t>>(1, 0);
    eventEncryptionKey.Set(identity);
    regularDataEncryptionKey.Set(identity);
}

std::span<const uint8_t> KeyController::CommonEncryptionKey() {
    // The setting is read once, at the first call; the static vector keeps the returned span
    // valid.
    static const std::vector<uint8_t> commonEncryptionKey = BytesOfText(CommonKey.Get());
    return commonEncryptionKey;
}

std::vector<uint8_t> KeyController::GenerateKeyPart(const ComparableEndPoint& endPoint) {
    std::vector<uint8_t> keyPart = BytesOfText(endPoint.ToString());
    std::minstd_rand random(std::random_device{}());
    for (uint8_t& byte : keyPart) byte += std::uniform_int_distribution(0, 254)(random);
    return keyPart;
}

void KeyController::InitializeEventEncryptionKey(std::span<const uint8_t> keyPart) {
    // Derived from the key part alone, not from the current key, so applying the same part twice
    // gives the same key.
    eventEncryptionKey.Set(DeriveKey(keyPart, EventMessagesEncryptionKeyPart.Get()));
}

void KeyController::InitializeRegularDataEncryptionKey(std::span<const uint8_t> keyPart) {
    regularDataEncryptionKey.Set(DeriveKey(keyPart, RegularDataEncryptionKeyPart.Get()));
}

} // namespace Torvane::NetworkBase
