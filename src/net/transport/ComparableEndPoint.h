#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Torvane::NetworkBase {

// A remote's IPv4 address and port, ordered by port and then by address.
class ComparableEndPoint {
public:
    ComparableEndPoint() = default;
    ComparableEndPoint(uint32_t address, uint16_t port) : address(address), port(port) {}

    // Throws unless the address is dotted decimal and the port lies in 1 to 65535.
    static ComparableEndPoint Parse(const std::string& ip, int port);

    uint32_t Address() const { return address; } // first octet in the lowest byte
    uint16_t Port() const { return port; }
    std::string AddressText() const;
    std::string ToString() const;

    int CompareTo(const ComparableEndPoint& other) const;
    bool operator==(const ComparableEndPoint&) const = default;
    std::strong_ordering operator<=>(const ComparableEndPoint& other) const { return CompareTo(other) <=> 0; }

private:
    uint32_t address = 0;
    uint16_t port = 0;
};

} // namespace Torvane::NetworkBase
