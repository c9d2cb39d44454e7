/*
 * Adds a repeating key to bytes in place, or subtracts it again; the same key undoes what it did.
 */
#include "net/transport/messages/EncryptionHandler.h"

#include <algorithm>
#include <functional>

namespace Torvane::NetworkBase::EncryptionHandler {

namespace {

template <class Operation> void ApplyKey(std::span<uint8_t> bytes, std::span<const uint8_t> key, Operation operation) {
    if (key.empty()) return;
    // The key starts again after its last byte: key 1, 2 turns 10, 20, 30 into 11, 22, 31.
    for (size_t start = 0; start < bytes.size(); start += key.size()) {
        const size_t count = std::min(key.size(), bytes.size() - start);
        for (size_t i = 0; i < count; ++i) bytes[start + i] = operation(bytes[start + i], key[i]);
    }
}

} // namespace

// Sums wrap at 256, which subtraction reverses: 250 + 10 gives 4, and 4 - 10 gives 250.
void Encrypt(std::span<uint8_t> bytes, std::span<const uint8_t> key) { ApplyKey(bytes, key, std::plus<uint8_t>()); }
void Decrypt(std::span<uint8_t> bytes, std::span<const uint8_t> key) { ApplyKey(bytes, key, std::minus<uint8_t>()); }

std::vector<uint8_t> EncryptCopy(std::span<const uint8_t> bytes, std::span<const uint8_t> key) {
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    Encrypt(copy, key);
    return copy;
}

} // namespace Torvane::NetworkBase::EncryptionHandler
