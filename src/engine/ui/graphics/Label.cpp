/*
 * Lays text out, fits it to the rect and draws its glyphs. Layouts are measured in font sizes and
 * multiplied by the size in use, so one layout serves any size as long as its line breaks hold.
 * Two layout results are cached, one for drawing and one for the preferred size, each with the
 * style it was made for. A change of style is noticed at the next use, while a change of text has
 * to drop both.
 */
#include "engine/ui/graphics/Label.h"

#include "engine/scene/World.h"
#include "engine/ui/graphics/Painter.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace Torvane {
namespace {

// Half the height of a capital in font sizes: the middle of a line lies this far above its baseline.
constexpr float HalfCapital = 0.35f;
constexpr float ShrinkStep = 0.94f, SmallestShrunkSize = 8;

} // namespace

REGISTER(Label);

void Label::Describe(Fields& f) {
    Graphic::Describe(f);
    f("text", text);
    f("plain", plain);
    f("font", font);
    f("fontSize", fontSize);
    f("align", align);
    f("wrap", wrap);
    f("overflow", overflow);
    f("lineHeight", lineHeight);
    f("letterSpacing", letterSpacing);
    f("outline", outline);
    f("outlineColor", outlineColor);
}

void Label::DescribeOperations(Operations& op) {
    op("SetText", &Label::SetText);
    op("SetPlainText", &Label::SetPlainText);
}

void Label::Assign(const std::string& newText, bool isPlain) {
    if (newText == text && isPlain == plain) return;
    text = newText;
    plain = isPlain;
    // The style does not contain the text, so without this the old layouts would still pass as
    // current.
    shownStyle = preferredStyle = std::nullopt;
}

Label::Style Label::CurrentStyle() const {
    // Alignment, colours and outline are missing because they are applied while painting and need
    // no new layout.
    return {font, fontSize, wrap, overflow, lineHeight, letterSpacing, GetRect()->Size()};
}

TextLayout Label::LayOut(float size) const {
    // The wrapping width is in font sizes too: a rect 300 wide at size 30 breaks lines at 10.
    return {World::Get<GlyphAtlas>().Fonts(), font, plain ? RichText::Plain(text) : RichText::Parse(text),
            wrap ? GetRect()->Width() / size : Infinity, letterSpacing};
}

Vector2 Label::Extent(const TextLayout& layout, float size) const {
    return Vector2(layout.Width(), layout.lines.size() * lineHeight) * size;
}

Vector2 Label::PreferredSize() const {
    // The exchange stores the new style and hands back the old one, so the text is laid out only
    // when they differ.
    if (const Style style = CurrentStyle(); std::exchange(preferredStyle, style) != style)
        preferredSize = text.empty() ? Vector2() : Extent(LayOut(fontSize), fontSize);
    return preferredSize;
}

void Label::Refit() {
    if (const Style style = CurrentStyle(); std::exchange(shownStyle, style) == style) return;
    const Vector2 room = GetRect()->Size();
    const auto linesThatFit = [&] {
        // The small addition keeps a rounding error from losing a line that just fits: a height of
        // 75 at size 30 and line height 1.25 holds exactly two. At least one line is always
        // allowed.
        return size_t(std::max(1, FloorToInt(room.y / (shownSize * lineHeight) + 0.01f)));
    };
    shownSize = fontSize;
    shown = LayOut(shownSize);
    if (overflow == TextOverflow::Ellipsis) {
        shown.Ellipsize(World::Get<GlyphAtlas>().Fonts().Find(font, U'…'), room.x / shownSize, linesThatFit());
    } else if (overflow == TextOverflow::Shrink && wrap) {
        // A smaller size breaks lines elsewhere, so each step needs a new layout. The limit is
        // tested before the step, so the last one may end slightly below it.
        while (shown.lines.size() > linesThatFit() && shownSize > SmallestShrunkSize)
            shown = LayOut(shownSize *= ShrinkStep);
    } else if (overflow == TextOverflow::Shrink && room.x > 0 && shown.Width() * fontSize > room.x) {
        // Without wrapping, the width in font sizes stays the same, so one division will do: a
        // width of 12 in a room of 300 gives size 25.
        shownSize = room.x / shown.Width();
    }
}

void Label::Paint(Painter& painter) {
    if (text.empty() || !(fontSize > 0)) return;
    Refit();
    // All the outlines go first, so that none covers the face of a neighbouring letter.
    if (outline > 0) PaintGlyphs(painter, true);
    PaintGlyphs(painter, false);
}

void Label::PaintGlyphs(Painter& painter, bool outlines) const {
    const Rect rect = GetRect()->LocalRect();
    const Vector2 share = ShareOf(align);
    const float height = Extent(shown, shownSize).y;
    // From the top of the block, half a line down is the middle of the first line, and HalfCapital
    // below that is its baseline. One line of size 30 in a rect 100 high, with a share of 0.5, has
    // it 39.5 above the bottom.
    float baseline = rect.y + (rect.height - height) * share.y + height - (lineHeight / 2 + HalfCapital) * shownSize;
    for (const TextLayout::Line& line : shown.lines) {
        const float left = rect.x + (rect.width - line.width * shownSize) * share.x;
        for (const TextLayout::Placed& placed : line.glyphs) {
            const std::optional<Color>& tagged = placed.character.color;
            // A tag replaces the label's colour but not its transparency, so a fading label takes
            // its tagged letters along.
            const Color own = tagged ? tagged->WithAlpha(tagged->a * color.a) : color;
            painter.DrawGlyph(placed.glyph, {left + placed.x * shownSize, baseline}, shownSize,
                              outlines ? outlineColor.WithAlpha(outlineColor.a * own.a) : own, outlines ? outline : 0);
        }
        baseline -= lineHeight * shownSize;
    }
}

} // namespace Torvane
