#include "engine/platform/NamedSignal.h"

#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Torvane::NamedSignal {

// The signal is an abstract local socket of that name: it needs no file, and vanishes with its creator.
bool SetIfExists(const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const bool set = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                     ::send(socket, "1", 1, MSG_NOSIGNAL) == 1;
    ::close(socket);
    return set;
}

} // namespace Torvane::NamedSignal
