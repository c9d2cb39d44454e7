#include "shell/pools/PoolManager.h"

namespace Torvane {

REGISTER(PoolManager);

} // namespace Torvane
