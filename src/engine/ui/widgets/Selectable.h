#pragma once

#include "engine/maths/Color.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {

class Graphic;

// A widget that can be selected, and that shades a graphic to show whether it is hovered, pressed or switched off.
class Selectable : public UiElement, public PressHandler, public HoverHandler {
public:
    struct Shades {
        Color normal = Colors::White, highlighted = Colors::White;
        Color pressed{0.7f, 0.7f, 0.7f}, disabled{0.55f, 0.55f, 0.55f, 0.6f};

        void Describe(Fields& f);
    };

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void OnValidate() override;

    // The graphic that it shades: its object's own, unless content names another.
    Ref<Graphic> Face() const { return face; }
    const Shades& GetShades() const { return shades; }
    void SetShades(const Shades& value);

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    bool IsUsable() const { return interactable && IsActiveAndEnabled(); }

    bool IsSelected() const;
    void Select();
    virtual bool TakesKeyboard() const { return false; }

    // Overrides of all these call them.
    virtual void OnSelect() { Shade(); }
    virtual void OnDeselect() { Shade(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    void WhenEnabled() override;

private:
    static constexpr float ShadeSeconds = 0.08f;

    void Shade(float seconds = ShadeSeconds);

    Ref<Graphic> face;
    Shades shades;
    bool interactable = true;
    int pointersDown = 0, pointersOver = 0;
};

} // namespace Torvane
