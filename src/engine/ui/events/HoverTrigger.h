#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

namespace Torvane {

// Lets content bind operations to a pointer's coming and going.
class HoverTrigger : public Component, public HoverHandler {
public:
    Event<> Entered, Exited;

    void Describe(Fields& f) override;
    void OnPointerEnter(const PointerEvent&) override { Entered(); }
    void OnPointerExit(const PointerEvent&) override { Exited(); }
};

} // namespace Torvane
