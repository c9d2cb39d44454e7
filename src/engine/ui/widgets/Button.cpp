/*
 * Raises Clicked for taps and for calls from code, while usable.
 */
#include "engine/ui/widgets/Button.h"

namespace Torvane {

REGISTER(Button);

void Button::Describe(Fields& f) {
    Selectable::Describe(f);
    f("clicked", Clicked);
}

void Button::Click() {
    if (IsUsable()) Clicked();
}

} // namespace Torvane
