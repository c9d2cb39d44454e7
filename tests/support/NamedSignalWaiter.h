#pragma once

#include <string>

namespace Torvane {

// The outside launcher's side of a named signal: makes it, and learns when a game sets it.
class NamedSignalWaiter {
public:
    explicit NamedSignalWaiter(const std::string& name);
    NamedSignalWaiter(const NamedSignalWaiter&) = delete;
    ~NamedSignalWaiter();

    // Without waiting: whether some process has set it by now.
    bool IsSet();

private:
    int socket = -1;
    bool set = false;
};

} // namespace Torvane
