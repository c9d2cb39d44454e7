#pragma once

#include "engine/ui/widgets/Selectable.h"

namespace Torvane {

class Image;

// Picks a number by dragging a handle along its parent.
class Slider : public Selectable, public DragHandler {
public:
    // Also raised when code changes it.
    Event<float> Changed;

    void Describe(Fields& f) override;
    float Value() const { return value; }
    // Clamped to the range.
    void SetValue(float newValue);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void WhenEnabled() override;
    void ShowValue();

    float min = 0, max = 1, value = 0;
    bool wholeNumbers = false;
    Ref<Image> fill;
    Ref<UiRect> handle;
};

} // namespace Torvane
