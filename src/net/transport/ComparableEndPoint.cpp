/*
 * Parses, prints and orders IPv4 endpoints, whose address stays in network byte order as
 * `inet_pton` delivers it.
 */
#include "net/transport/ComparableEndPoint.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <stdexcept>

namespace Torvane::NetworkBase {

ComparableEndPoint ComparableEndPoint::Parse(const std::string& ip, int port) {
    in_addr parsed{};
    if (inet_pton(AF_INET, ip.c_str(), &parsed) != 1)
        throw std::invalid_argument(fmt::format("'{0}' is not an IPv4 address", ip));
    if (port < 1 || port > UINT16_MAX) throw std::invalid_argument(fmt::format("{0} is not a port number", port));
    return {parsed.s_addr, uint16_t(port)};
}

std::string ComparableEndPoint::AddressText() const {
    return fmt::format("{0}.{1}.{2}.{3}", address & 0xFF, address >> 8 & 0xFF, address >> 16 & 0xFF, address >> 24);
}

std::string ComparableEndPoint::ToString() const { return fmt::format("{0}:{1}", AddressText(), port); }

int ComparableEndPoint::CompareTo(const ComparableEndPoint& other) const {
    if (port != other.port) return port < other.port ? -1 : 1;
    if (address == other.address) return 0;
    return ntohl(address) < ntohl(other.address) ? -1 : 1;
}

} // namespace Torvane::NetworkBase
