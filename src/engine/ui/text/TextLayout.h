#pragma once

#include "engine/ui/text/FontSet.h"
#include "engine/ui/text/RichText.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Torvane {

// Characters broken into lines. All lengths are in font sizes, so one layout serves every resolution.
struct TextLayout {
    struct Placed {
        Glyph glyph;
        StyledCharacter character;
        float x = 0;
    };

    struct Line {
        std::vector<Placed> glyphs;
        float width = 0;
    };

    // Breaks at line feeds and, to keep within `wrapWidth`, at blanks; a word too long for a line is cut.
    TextLayout(FontSet& fonts, Font font, std::span<const StyledCharacter> text, float wrapWidth, float letterSpacing);
    TextLayout() = default;

    // Drops what lies beyond `maxWidth` and `maxLines`, and puts an ellipsis where it did.
    void Ellipsize(const Glyph& ellipsis, float maxWidth, std::size_t maxLines);

    float Width() const;

    std::vector<Line> lines;
};

} // namespace Torvane
