#pragma once

#include <fmt/core.h>
#include <stdexcept>
#include <utility>

namespace Torvane::NetworkBase {

// A message that cannot be written or read. Receive paths log it and drop the message.
class ProtocolError : public std::runtime_error {
public:
    template <class... Args>
    explicit ProtocolError(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

} // namespace Torvane::NetworkBase
