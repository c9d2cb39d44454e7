/*
 * Draws one glyph of the icon font in the middle of the object's rect, finding it by name at the
 * first paint that has a name.
 */
#include "engine/ui/graphics/Symbol.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/graphics/Painter.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace Torvane {
namespace {

// The middle of the icon font's square, in font sizes from the pen.
constexpr Vector2 IconCenter{0.5f, 0.375f};

} // namespace

REGISTER(Symbol);

void Symbol::Describe(Fields& f) {
    Graphic::Describe(f);
    f("icon", icon);
}

void Symbol::Paint(Painter& painter) {
    if (icon.empty()) return;
    if (!glyph) {
        glyph = World::Get<GlyphAtlas>().Fonts().FindIcon(icon);
        if (glyph->index == 0) Log::Error("[Symbol] {0}: there is no icon named \"{1}\"", Host()->Path(), icon);
    }
    const Rect rect = GetRect()->LocalRect();
    const float size = std::min(rect.width, rect.height);
    // A rect of 40 by 20 gives a size of 20 and a pen at the centre minus (10, 7.5).
    painter.DrawGlyph(*glyph, rect.Center() - IconCenter * size, size, color);
}

} // namespace Torvane
