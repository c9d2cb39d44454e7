/*
 * Encrypts and decrypts text with AES through OpenSSL. Encryption draws a fresh vector for each
 * message and puts it ahead of the cipher text, where decryption finds it again. Both directions
 * share one routine and differ there only by a flag.
 */
#include "foundation/helpers/CryptUtils.h"

#include <fmt/core.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace Torvane::CryptUtils {
namespace {

constexpr std::size_t AesBlockBytes = 16;

// `vector` must point to a full block of 16 bytes, as CBC mode reads that many.
std::vector<std::uint8_t> RunAes(std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                                 const std::uint8_t* vector, bool encrypt) {
    // The length of the key picks the cipher: 32 bytes give "aes-256-cbc".
    const EVP_CIPHER* const kind = EVP_get_cipherbyname(fmt::format("aes-{}-cbc", 8 * key.size()).c_str());
    if (!kind) throw std::runtime_error("An AES key has 16, 24 or 32 bytes");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of text become 32.
    std::vector<std::uint8_t> output(input.size() + AesBlockBytes);
    int body = 0, tail = 0;
    // The final call writes behind what the update wrote. When decrypting, it fails if the padding
    // is malformed.
    if (!cipher || EVP_CipherInit_ex(cipher.get(), kind, nullptr, key.data(), vector, encrypt) != 1 ||
        EVP_CipherUpdate(cipher.get(), output.data(), &body, input.data(), int(input.size())) != 1 ||
        EVP_CipherFinal_ex(cipher.get(), output.data() + body, &tail) != 1)
        throw std::runtime_error("The key or the cipher text is wrong");
    output.resize(body + tail);
    return output;
}

} // namespace

std::vector<std::uint8_t> EncryptStringToBytes_Aes(std::string_view plainText, std::span<const std::uint8_t> key) {
    std::vector<std::uint8_t> combined(AesBlockBytes);
    if (RAND_bytes(combined.data(), AesBlockBytes) != 1) throw std::runtime_error("No entropy for the AES vector");
    const auto body = RunAes(std::vector<std::uint8_t>(plainText.begin(), plainText.end()), key, combined.data(), true);
    combined.insert(combined.end(), body.begin(), body.end());
    return combined;
}

std::string DecryptStringFromBytes_Aes(std::span<const std::uint8_t> cipherTextCombined,
                                       std::span<const std::uint8_t> key) {
    // The least possible is the vector and one block, since even an empty text is padded to a
    // whole block.
    if (cipherTextCombined.size() < 2 * AesBlockBytes) throw std::runtime_error("The cipher text is too short");
    const auto plain = RunAes(cipherTextCombined.subspan(AesBlockBytes), key, cipherTextCombined.data(), false);
    return {plain.begin(), plain.end()};
}

} // namespace Torvane::CryptUtils
