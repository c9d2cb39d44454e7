/*
 * Moves the content by a single offset that is not stored here but read back from the content's
 * anchored position. Drags, the wheel and the glide all pass through SetOffset, which keeps it in
 * range. LateUpdate measures the speed during a drag and spends it afterwards, then redraws the
 * thumb.
 */
#include "engine/ui/widgets/ScrollView.h"

namespace Torvane {
namespace {

constexpr float UnitsPerWheelStep = 90;
// Per second: how fast a glide dies down, and how fast the measured speed follows the finger.
constexpr float GlideDecay = 4, SpeedResponse = 20;

} // namespace

REGISTER(ScrollView);

void ScrollView::Describe(Fields& f) {
    f("content", content);
    f("thumb", thumb);
    f("horizontal", horizontal);
}

float ScrollView::Offset() const { return Dot(content->AnchoredPosition(), Onwards()); }
float ScrollView::Overhang() const { return std::max(0.f, (content->Size() - GetRect()->Size())[Axis()]); }

void ScrollView::SetOffset(float offset) {
    Vector2 position = content->AnchoredPosition();
    // Onwards is 1 or -1 on its axis, so a horizontal offset of 30 is stored as x = -30, and the
    // product in Offset turns it back into 30.
    position[Axis()] = Onwards()[Axis()] * Clamp(offset, 0.f, Overhang());
    content->SetAnchoredPosition(position);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const Vector2 moved =
        GetRect()->ScreenToLocal(event.position) - GetRect()->ScreenToLocal(event.position - event.delta);
    SetOffset(Offset() + Dot(moved, Onwards()));
}

void ScrollView::OnWheel(Vector2 steps) {
    speed = 0;
    SetOffset(Offset() + (steps.x - steps.y) * UnitsPerWheelStep);
}

void ScrollView::LateUpdate() {
    const float seconds = Time::UnscaledDelta();
    if (dragged && seconds > 0) speed = Lerp(speed, (Offset() - lastOffset) / seconds, SpeedResponse * seconds);
    if (!dragged) {
        SetOffset(Offset() + speed * seconds);
        // Exponential decay never reaches zero, so a glide slower than one unit per second is
        // stopped outright.
        speed = std::abs(speed) < 1 ? 0 : speed * std::exp(-GlideDecay * seconds);
    }
    lastOffset = Offset();
    if (thumb) ShowThumb();
}

void ScrollView::ShowThumb() {
    thumb->Host()->Parent()->SetActive(Overhang() > 0);
    if (Overhang() <= 0) return;
    const float length = content->Size()[Axis()];
    // With content of 400, a view of 100 and an offset of 100, the share runs from 0.25 to 0.5.
    // Vertical anchors count from the bottom, so there it becomes 0.5 to 0.75.
    const float start = Offset() / length, end = start + GetRect()->Size()[Axis()] / length;
    if (horizontal)
        thumb->SetAnchors({start, 0}, {end, 1});
    else
        thumb->SetAnchors({0, 1 - end}, {1, 1 - start});
}

} // namespace Torvane
