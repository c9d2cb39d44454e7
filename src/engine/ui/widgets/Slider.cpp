/*
 * Converts between a value in the range and a share of the handle's parent. Pointer input becomes
 * a value in OnDrag, and SetValue stores it, moves the handle and fill, and then raises Changed.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/ui/graphics/Image.h"

namespace Torvane {

REGISTER(Slider);

void Slider::Describe(Fields& f) {
    Selectable::Describe(f);
    f("min", min);
    f("max", max);
    f("value", value);
    f("wholeNumbers", wholeNumbers);
    f("fill", fill);
    f("handle", handle);
    f("changed", Changed);
}

void Slider::WhenEnabled() {
    Selectable::WhenEnabled();
    ShowValue();
}

void Slider::SetValue(float newValue) {
    // NaN equals nothing, itself included, so it would pass the test for a change below every
    // time.
    if (std::isnan(newValue)) return;
    // Clamping comes last, so the range wins over rounding: with a max of 2.5, 2.7 rounds to 3 and
    // ends as 2.5.
    newValue = Clamp(wholeNumbers ? Round(newValue) : newValue, min, max);
    if (std::exchange(value, newValue) == newValue) return;
    ShowValue();
    Changed(value);
}

void Slider::ShowValue() {
    const float share = InverseLerp(min, max, value);
    if (fill) fill->fillAmount = share;
    handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsUsable()) return;
    const Ref<UiRect> track = UiRect::Of(handle->Host()->Parent());
    const Rect span = track->LocalRect();
    SetValue(Lerp(min, max, InverseLerp(span.x, span.Max().x, track->ScreenToLocal(event.position).x)));
}

} // namespace Torvane
