/*
 * Breaks characters into lines, with positions and widths in font sizes. The constructor puts each
 * glyph at the end of the last line, and when it would stick out, moves the word it belongs to
 * onto a new line first. Ellipsize can trim the result afterwards. Whatever changes a line's
 * glyphs must call Measure, because the next pen position comes from the width.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>

namespace Torvane {
namespace {

// Lets a text fit a rect that was sized from its own measure.
constexpr float WidthTolerance = 1e-3f;

bool IsBlank(const TextLayout::Placed& placed) { return placed.character.code == U' '; }

void Measure(TextLayout::Line& line) {
    line.width = line.glyphs.empty() ? 0 : line.glyphs.back().x + line.glyphs.back().glyph.advance;
}

// Takes the last word off a line that holds more than one, and returns it as the start of the next.
TextLayout::Line CarryLastWord(TextLayout::Line& line) {
    TextLayout::Line next;
    // Points just past the last blank: at the c of "ab cd", at the end if a blank comes last, and
    // at the start if there is none.
    const auto word = std::find_if(line.glyphs.rbegin(), line.glyphs.rend(), IsBlank).base();
    // A lone word stays, and the empty line returned makes the constructor cut the word here.
    if (word == line.glyphs.begin()) return next;
    for (auto placed = word; placed != line.glyphs.end(); ++placed)
        next.glyphs.push_back({placed->glyph, placed->character, placed->x - word->x});
    // The blanks at the break go too, so they don't count in the line's width.
    line.glyphs.erase(word, line.glyphs.end());
    while (!line.glyphs.empty() && IsBlank(line.glyphs.back())) line.glyphs.pop_back();
    Measure(line);
    Measure(next);
    return next;
}

} // namespace

TextLayout::TextLayout(FontSet& fonts, Font font, std::span<const StyledCharacter> text, float wrapWidth,
                       float letterSpacing)
    : lines(1) {
    // Spacing goes between glyphs only, so a line starts at 0.
    const auto pen = [&] { return lines.back().glyphs.empty() ? 0 : lines.back().width + letterSpacing; };
    for (StyledCharacter character : text) {
        if (character.code == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (character.code < U' ') character.code = U' ';
        const Glyph glyph = fonts.Find(font, character.code);
        // Blanks may stick out; they never cause a break. A second round is needed when the
        // carried word is itself too long with this glyph. An empty line takes any glyph, which
        // ends the loop. With a width of 3 and advances of 1, "a bcd" breaks at the c, giving "a"
        // and "bcd".
        while (character.code != U' ' && !lines.back().glyphs.empty() &&
               pen() + glyph.advance > wrapWidth + WidthTolerance)
            lines.push_back(CarryLastWord(lines.back()));
        lines.back().glyphs.push_back({glyph, character, pen()});
        Measure(lines.back());
    }
}

void TextLayout::Ellipsize(const Glyph& ellipsis, float maxWidth, std::size_t maxLines) {
    const bool linesDropped = lines.size() > maxLines;
    if (linesDropped) lines.resize(maxLines);
    for (Line& line : lines) {
        // When lines were dropped, the last one left gets an ellipsis even if it fits.
        if (line.width <= maxWidth + WidthTolerance && !(linesDropped && &line == &lines.back())) continue;
        // May empty the line, and then the ellipsis stands alone, however narrow the space.
        while (!line.glyphs.empty() && line.width + ellipsis.advance > maxWidth) {
            line.glyphs.pop_back();
            Measure(line);
        }
        const auto color = line.glyphs.empty() ? std::nullopt : line.glyphs.back().character.color;
        line.glyphs.push_back({ellipsis, {U'…', color}, line.width});
        Measure(line);
    }
}

float TextLayout::Width() const {
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    return width;
}

} // namespace Torvane
