#include "net/transport/protocol/DataConst.h"

#include "net/transport/protocol/ProtocolError.h"

#include <charconv>

namespace Torvane::NetworkBase {

ApiVersion ApiVersion::Parse(std::string_view text) {
    int numbers[4];
    const char *next = text.data(), *last = next + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [end, error] = std::from_chars(next, last, numbers[i]);
        if (error != std::errc() || numbers[i] < 0) break;
        if (end == last && i > 0) return {numbers[0], numbers[1]};
        if (end == last || *end != '.') break;
        next = end + 1;
    }
    throw ProtocolError("The network API version is malformed");
}

std::string ApiVersion::ToString() const { return fmt::format("{0}.{1}", major, minor); }

} // namespace Torvane::NetworkBase
