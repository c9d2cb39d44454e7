#include "match/modes/GameMode.h"

namespace Torvane {

REGISTER(DebugGameMode);

} // namespace Torvane
