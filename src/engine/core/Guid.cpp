#include "engine/core/Guid.h"

#include "engine/core/Strings.h"

#include <openssl/rand.h>
#include <stdexcept>

namespace Torvane {

Guid Guid::New() {
    Guid guid;
    if (RAND_bytes(guid.bytes.data(), int(guid.bytes.size())) != 1) throw std::runtime_error("No entropy for a GUID");
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::string Guid::ToString() const {
    std::string text = Strings::ToHex(bytes);
    for (const int position : {20, 16, 12, 8}) text.insert(position, 1, '-');
    return text;
}

} // namespace Torvane
