#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The protocols' additive byte cipher. It scrambles traffic but keeps no secret. An empty key changes nothing.
namespace Torvane::NetworkBase::EncryptionHandler {

void Encrypt(std::span<uint8_t> bytes, std::span<const uint8_t> key);
void Decrypt(std::span<uint8_t> bytes, std::span<const uint8_t> key);
std::vector<uint8_t> EncryptCopy(std::span<const uint8_t> bytes, std::span<const uint8_t> key);

} // namespace Torvane::NetworkBase::EncryptionHandler
