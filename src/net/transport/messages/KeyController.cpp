#include "net/transport/messages/KeyController.h"

#include "engine/platform/DeploymentSettings.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/protocol/ProtocolError.h"
#include <random>
#include <string>

namespace Torvane::NetworkBase {

namespace {

std::vector<uint8_t> BytesOfText(const std::string& text) { return {text.begin(), text.end()}; }

KeyController::Key DeriveKey(std::span<const uint8_t> keyPart, const std::string& partText) {
    if (keyPart.empty()) throw ProtocolError("A key part must not be empty");
    return MakeShared<std::vector<uint8_t>>(EncryptionHandler::EncryptCopy(keyPart, BytesOfText(partText)));
}

} // namespace

KeyController::KeyController() {
    const Key identity = MakeShared<std::vector<uint8_t>>(1, 0);
    eventEncryptionKey.Set(identity);
    regularDataEncryptionKey.Set(identity);
}

std::span<const uint8_t> KeyController::CommonEncryptionKey() {
    static const std::vector<uint8_t> commonEncryptionKey = BytesOfText(COMMONKEY);
    return commonEncryptionKey;
}

std::vector<uint8_t> KeyController::GenerateKeyPart(const ComparableEndPoint& endPoint) {
    std::vector<uint8_t> keyPart = BytesOfText(endPoint.ToString());
    std::minstd_rand random(std::random_device{}());
    for (uint8_t& byte : keyPart) byte += std::uniform_int_distribution(0, 254)(random);
    return keyPart;
}

void KeyController::InitializeEventEncryptionKey(std::span<const uint8_t> keyPart) {
    eventEncryptionKey.Set(DeriveKey(keyPart, EVENTPART));
}

void KeyController::InitializeRegularDataEncryptionKey(std::span<const uint8_t> keyPart) {
    regularDataEncryptionKey.Set(DeriveKey(keyPart, REGULARPART));
}

} // namespace Torvane::NetworkBase
