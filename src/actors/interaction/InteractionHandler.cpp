#include "actors/interaction/InteractionHandler.h"

namespace Torvane {

REGISTER(InteractionHandler);

} // namespace Torvane
