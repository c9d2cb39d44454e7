#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace Torvane::NetworkBase {

// The version of the protocol that a peer speaks.
struct ApiVersion {
    int major = 0, minor = 0;

    // Reads two to four numbers joined by dots, of which the first two count. Anything else is a ProtocolError.
    static ApiVersion Parse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const ApiVersion&) const = default;
};

namespace DataConst {

constexpr ApiVersion NetworkApiVersion{3, 3};
constexpr ApiVersion MinSupportedNetworkApiVersion{3, 3};

// How a UTC time travels as text.
constexpr std::string_view TimeFormat = "yyyyMMddHHmmssffff";

} // namespace DataConst
} // namespace Torvane::NetworkBase
