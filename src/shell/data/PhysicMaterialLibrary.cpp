/*
 * Registers the library's type; its methods are inline in the header.
 */
#include "shell/data/PhysicMaterialLibrary.h"

namespace Torvane {

REGISTER(PhysicMaterialLibrary);

} // namespace Torvane
