#include "support/TestMover.h"

namespace Torvane {

REGISTER(TestMover);

} // namespace Torvane
