#pragma once

#include "engine/ui/widgets/Selectable.h"

namespace Torvane {

// Raises an event when it is tapped.
class Button : public Selectable, public ClickHandler {
public:
    Event<> Clicked;

    void Describe(Fields& f) override;
    // Does nothing while the button cannot be used.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

} // namespace Torvane
