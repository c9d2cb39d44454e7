#include "scenarios/LostInstance.h"

namespace Torvane {
namespace {

// With the shipped session, which waits thirty seconds for a silent instance.
TEST(LostInstanceSoak, ASessionWhoseInstanceDiesEndsAfterThirtySecondsAndCanStartAgain) {
    LoseTheInstance("net/session");
}

} // namespace
} // namespace Torvane
