#include "support/FreePort.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <random>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Torvane {
namespace {

// Below the ports that the system hands to clients, so that none is taken between the choice and the bind.
constexpr int FirstTestPort = 12000, LastTestPort = 26000;

// The open socket, or -1.
template <class Address> int BoundSocket(int family, int type, const Address& address) {
    const int descriptor = socket(family, type | SOCK_CLOEXEC, 0);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return descriptor;
    close(descriptor);
    return -1;
}

bool IsPortFree(int port, int type) {
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    return close(BoundSocket(AF_INET, type, address)) == 0;
}

// The claim is a socket with an abstract name, which the system drops when the process ends.
bool ClaimPort(int port) {
    sockaddr_un address{AF_UNIX};
    fmt::format_to(address.sun_path + 1, "torvane-test-port-{0}", port);
    return BoundSocket(AF_UNIX, SOCK_DGRAM, address) >= 0;
}

} // namespace

int FreePort() {
    std::random_device random;
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = std::uniform_int_distribution(FirstTestPort, LastTestPort)(random);
        if (ClaimPort(port) && IsPortFree(port, SOCK_DGRAM) && IsPortFree(port, SOCK_STREAM)) return port;
    }
    throw std::runtime_error("No free port");
}

} // namespace Torvane
