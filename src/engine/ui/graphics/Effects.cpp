/*
 * Registers the effect components and describes their settings; they hold only data, which Painter
 * applies while it walks the objects.
 */
#include "engine/ui/graphics/Effects.h"

namespace Torvane {

REGISTER(UiClip);
REGISTER(UiMask);
REGISTER(UiOutline);
REGISTER(UiOpacity);

void UiMask::Describe(Fields& f) { f("showsGraphic", showsGraphic); }

void UiOutline::Describe(Fields& f) {
    f("color", color);
    f("width", width);
}

void UiOpacity::Describe(Fields& f) { f("alpha", alpha); }

} // namespace Torvane
