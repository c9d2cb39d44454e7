/*
 * Enciphers a secret with AES-256-GCM under a key kept in the configuration folder, and deciphers
 * it again. Protect and Reveal share one buffer layout, which RunCipher works on in place. Protect
 * makes a key if there is no usable one; Reveal only reads it.
 */
#include "engine/platform/SecretStore.h"

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <vector>

namespace Torvane::SecretStore {
namespace {

// A protected text is the nonce, the enciphered secret and the tag, in hexadecimal.
constexpr int KeyBytes = 32, NonceBytes = 12, TagBytes = 16;

std::filesystem::path KeyFile() { return Files::ConfigFolder() / "secret.key"; }

std::uint8_t* BytesOf(std::string& text) { return reinterpret_cast<std::uint8_t*>(text.data()); }

// A key of another length counts as none, since the cipher reads 32 bytes from the pointer without
// being told a size.
std::optional<std::string> ReadKey() {
    std::optional<std::string> key = Files::Read(KeyFile());
    return key && key->size() == KeyBytes ? key : std::nullopt;
}

std::optional<std::string> ReadOrMakeKey() {
    if (auto key = ReadKey()) return key;
    // A file that holds no usable key is moved away first. If that fails no key is made, so the
    // file is not overwritten.
    if (std::error_code ignored; std::filesystem::exists(KeyFile(), ignored) && !Files::SetAside(KeyFile()))
        return std::nullopt;
    std::string key(KeyBytes, 0);
    if (RAND_priv_bytes(BytesOf(key), KeyBytes) != 1) return std::nullopt;
    if (!Files::WriteAtomically(KeyFile(), key, Files::Access::OwnerOnly)) return std::nullopt;
    return key;
}

// Enciphers or deciphers the middle of the message in place, and writes or checks its tag.
bool RunCipher(std::string key, std::vector<std::uint8_t>& message, bool encipher) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* const cipher = owner.get();
    // A secret of 5 bytes makes a message of 33: the body starts at 12 and the tag at 17.
    const int length = int(message.size()) - NonceBytes - TagBytes;
    std::uint8_t *const body = message.data() + NonceBytes, *const tag = body + length;
    int written = 0;
    // Deciphering needs the expected tag before the final step, which checks it; enciphering can
    // fetch its tag only after that step.
    return cipher &&
           EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, BytesOf(key), message.data(), encipher) == 1 &&
           EVP_CipherUpdate(cipher, body, &written, body, length) == 1 &&
           (encipher || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, TagBytes, tag) == 1) &&
           EVP_CipherFinal_ex(cipher, tag, &written) == 1 &&
           (!encipher || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, TagBytes, tag) == 1);
}

} // namespace

std::optional<std::string> Protect(std::string_view secret) {
    const std::optional<std::string> key = ReadOrMakeKey();
    std::vector<std::uint8_t> message(NonceBytes + secret.size() + TagBytes);
    std::copy(secret.begin(), secret.end(), message.begin() + NonceBytes);
    if (!key || RAND_bytes(message.data(), NonceBytes) != 1 || !RunCipher(*key, message, true)) return std::nullopt;
    return Strings::ToHex(message);
}

std::optional<std::string> Reveal(std::string_view protectedText) {
    const std::optional<std::string> key = ReadKey();
    auto message = Strings::FromHex(protectedText);
    // The size is checked before RunCipher, whose body length would otherwise be negative. Exactly
    // 28 bytes are an empty secret.
    if (!key || !message || message->size() < NonceBytes + TagBytes || !RunCipher(*key, *message, false))
        return std::nullopt;
    return std::string(message->begin() + NonceBytes, message->end() - TagBytes);
}

} // namespace Torvane::SecretStore
