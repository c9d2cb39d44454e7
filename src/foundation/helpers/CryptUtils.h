#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// AES-CBC with PKCS#7 padding under a key of 16, 24 or 32 bytes. The random vector comes first, then the cipher text.
// Both throw `std::runtime_error` on failure. Nothing here detects tampering: stored secrets go to `SecretStore`.
namespace Torvane::CryptUtils {

std::vector<std::uint8_t> EncryptStringToBytes_Aes(std::string_view plainText, std::span<const std::uint8_t> key);
std::string DecryptStringFromBytes_Aes(std::span<const std::uint8_t> cipherTextCombined,
                                       std::span<const std::uint8_t> key);

} // namespace Torvane::CryptUtils
