#pragma once

#include "net/transport/ComparableEndPoint.h"
#include "net/transport/SharedSlot.h"
#include <cstdint>
#include <span>
#include <vector>

namespace Torvane::NetworkBase {

// A session's two keys, each one zero byte until it is derived from a key part. A key is replaced whole, never
// changed, so any thread may read it.
class KeyController {
public:
    using Key = Shared<const std::vector<uint8_t>>;

    KeyController();

    // The outer layer of every message; a deployment setting.
    static std::span<const uint8_t> CommonEncryptionKey();
    // Fresh random bytes, as many as the end point's text has.
    static std::vector<uint8_t> GenerateKeyPart(const ComparableEndPoint& endPoint);

    Key EventEncryptionKey() const { return eventEncryptionKey.Get(); }
    Key RegularDataEncryptionKey() const { return regularDataEncryptionKey.Get(); }

    // An empty key part is a ProtocolError.
    void InitializeEventEncryptionKey(std::span<const uint8_t> keyPart);
    void InitializeRegularDataEncryptionKey(std::span<const uint8_t> keyPart);

private:
    SharedSlot<const std::vector<uint8_t>> eventEncryptionKey, regularDataEncryptionKey;
};

} // namespace Torvane::NetworkBase
