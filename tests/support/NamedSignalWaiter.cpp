/*
 * Listens on a Unix socket and takes a connection that brings a byte as the signal. The
 * constructor already listens, so a setter may come before the first `IsSet`; its connection then
 * waits in the queue.
 */
#include "support/NamedSignalWaiter.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace Torvane {

// An abstract local socket of that name, as the game expects.
NamedSignalWaiter::NamedSignalWaiter(const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte of the path is the leading zero that marks an abstract name.
    if (name.size() + 1 > sizeof address.sun_path) throw std::invalid_argument("Too long a signal name: " + name);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The length ends with the name, as trailing zeros would count as part of it.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(socket, 4) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot make the signal " + name);
}

NamedSignalWaiter::~NamedSignalWaiter() { ::close(socket); }

// Once set it stays set. A connection that closes without a byte does not count, and the next in
// the queue is tried.
bool NamedSignalWaiter::IsSet() {
    while (!set) {
        const int setter = ::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (setter < 0) break;
        char mark = 0;
        set = ::recv(setter, &mark, 1, 0) == 1;
        ::close(setter);
    }
    return set;
}

} // namespace Torvane
