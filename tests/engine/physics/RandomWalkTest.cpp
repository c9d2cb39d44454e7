/*
 * Runs one long random walk through a shared test helper.
 */
#include "support/PhysicsRig.h"

namespace Torvane {

TEST(RandomWalk, SixtyCapsulesRoamASquareKilometreForTenMinutes) { ExpectSoundRandomWalk(1000, 3000, 600); }

} // namespace Torvane
