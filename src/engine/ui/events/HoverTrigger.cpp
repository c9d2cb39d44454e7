/*
 * Registers the component and describes both its events as fields.
 */
#include "engine/ui/events/HoverTrigger.h"

namespace Torvane {

REGISTER(HoverTrigger);

void HoverTrigger::Describe(Fields& f) {
    f("entered", Entered);
    f("exited", Exited);
}

} // namespace Torvane
