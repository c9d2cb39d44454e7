#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/TextLayout.h"

#include <optional>
#include <string>
#include <tuple>

namespace Torvane {

// What becomes of a text that is too wide for its rect or, if it wraps, too tall.
NAMED_ENUM(TextOverflow, int, Shrink, Ellipsis, Visible);

// Text, with the colour tags of `RichText`.
class Label : public Graphic {
public:
    Font font = Font::Body;
    float fontSize = 30;
    Alignment align = Alignment::Center;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Shrink;
    float lineHeight = 1.25f, letterSpacing = 0; // in font sizes
    float outline = 0;
    Color outlineColor = ColorFromBytes(0x0A, 0x10, 0x20, 0xE0);

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    const std::string& Text() const { return text; }
    void SetText(const std::string& markup) { Assign(markup, false); }
    // Shows the text as it stands, tags and all: for whatever a player wrote.
    void SetPlainText(const std::string& plainText) { Assign(plainText, true); }

    // The room that the text asks for at its full size; if it wraps, at the rect's present width.
    Vector2 PreferredSize() const;

    void Paint(Painter& painter) override;

private:
    // Everything but the text that the shown layout depends on.
    using Style = std::tuple<Font, float, bool, TextOverflow, float, float, Vector2>;

    void Assign(const std::string& newText, bool isPlain);
    Style CurrentStyle() const;
    TextLayout LayOut(float size) const;
    Vector2 Extent(const TextLayout& layout, float size) const;
    void Refit();
    void PaintGlyphs(Painter& painter, bool outlines) const;

    std::string text;
    bool plain = false;

    TextLayout shown;
    float shownSize = 0;
    std::optional<Style> shownStyle;
    mutable Vector2 preferredSize;
    mutable std::optional<Style> preferredStyle;
};

} // namespace Torvane
