#pragma once

namespace Torvane {

// A loopback port, free for UDP and TCP, that no other test on this machine gets while this process lives.
int FreePort();

} // namespace Torvane
