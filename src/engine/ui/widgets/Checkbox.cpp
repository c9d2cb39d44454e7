/*
 * Flips its state on a tap, shows the mark to match and raises Changed.
 */
#include "engine/ui/widgets/Checkbox.h"

namespace Torvane {

REGISTER(Checkbox);

void Checkbox::Describe(Fields& f) {
    Selectable::Describe(f);
    f("on", on);
    f("mark", mark);
    f("changed", Changed);
}

void Checkbox::WhenEnabled() {
    Selectable::WhenEnabled();
    // Describe can set the state without SetOn, so the mark catches up here.
    mark->SetActive(on);
}

void Checkbox::SetOn(bool value) {
    if (std::exchange(on, value) == value) return;
    mark->SetActive(on);
    Changed(on);
}

void Checkbox::OnPointerClick(const PointerEvent&) {
    if (IsUsable()) SetOn(!on);
}

} // namespace Torvane
