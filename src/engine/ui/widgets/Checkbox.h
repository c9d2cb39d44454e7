#pragma once

#include "engine/ui/widgets/Selectable.h"

namespace Torvane {

// A toggle: each tap switches it on or off.
class Checkbox : public Selectable, public ClickHandler {
public:
    // Also raised when code changes it.
    Event<bool> Changed;

    void Describe(Fields& f) override;
    bool IsOn() const { return on; }
    void SetOn(bool value);
    void OnPointerClick(const PointerEvent& event) override;

private:
    void WhenEnabled() override;

    bool on = false;
    Ref<SceneObject> mark;
};

} // namespace Torvane
