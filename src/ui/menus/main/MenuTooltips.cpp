/*
 * Ties a tooltip's visibility to the selection of its element: selecting shows it, deselecting
 * hides it, and it starts hidden.
 */
#include "ui/menus/main/MenuTooltips.h"

#include "engine/content/Fields.h"
#include "engine/ui/graphics/Graphic.h"

namespace Torvane {

REGISTER(MainMenu::Tooltip);
REGISTER(TooltipableElement);

namespace MainMenu {

void Tooltip::Describe(Fields& f) { f("targetGraphics", targetGraphics); }

void Tooltip::WhenStarted() { Hide(); }
void Tooltip::Show() { FadeTo(1); }
void Tooltip::Hide() { FadeTo(0); }

void Tooltip::FadeTo(float alpha) {
    for (const Ref<Graphic>& graphic : targetGraphics) {
        if (!graphic) continue;
        // Only the alpha changes; red, green and blue come from the graphic's own colour. The zero
        // duration makes the change immediate.
        Color target = graphic->color;
        target.a = alpha;
        graphic->CrossFadeColor(target, 0);
    }
}

} // namespace MainMenu

void TooltipableElement::Describe(Fields& f) {
    Selectable::Describe(f);
    f("tooltip", tooltip);
}

void TooltipableElement::OnSelect() {
    Selectable::OnSelect();
    if (tooltip) tooltip->Show();
}

void TooltipableElement::OnDeselect() {
    Selectable::OnDeselect();
    if (tooltip) tooltip->Hide();
}

} // namespace Torvane
