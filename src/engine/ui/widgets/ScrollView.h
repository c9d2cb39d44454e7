#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {

// Slides its content, which is anchored at the top or left, under a finger or the wheel and lets it glide on.
class ScrollView : public UiElement, public PressHandler, public DragHandler, public WheelHandler {
public:
    void Describe(Fields& f) override;

    Ref<UiRect> GetContent() const { return content; }
    // How far the content has been moved from its start.
    float Offset() const;
    void SetOffset(float offset);

    void OnPointerDown(const PointerEvent&) override { speed = 0; }
    bool TakesOverPress() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override { dragged = true; }
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { dragged = false; }
    void OnWheel(Vector2 steps) override;

private:
    void LateUpdate() override;
    int Axis() const { return horizontal ? 0 : 1; }
    // The way in which the content moves as the offset grows.
    Vector2 Onwards() const { return horizontal ? Vector2(-1, 0) : Vector2(0, 1); }
    float Overhang() const;
    void ShowThumb();

    Ref<UiRect> content;
    Ref<UiRect> thumb; // optional; spans the visible share of its parent
    bool horizontal = false;

    bool dragged = false;
    float speed = 0, lastOffset = 0;
};

} // namespace Torvane
