/*
 * Draws a glyph once for each size, pen step and outline in use, and packs the results into
 * texture pages. Find looks in the cache and on a miss has the fonts rasterize and Store pack,
 * left to right on shelves of the last page. Entries point into the pages, so BeginFrame drops
 * both together, and an entry must not be kept from one frame to the next.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/platform/Files.h"
#include "engine/render/materials/Texture.h"

namespace Torvane {
namespace {

constexpr int AtlasPageSize = 1024;
constexpr std::size_t MostAtlasPages = 3;
constexpr int OutlineStepsPerPixel = 2, MostOutlineSteps = 63;
// Clear pixels around each glyph, for the filter to fade into.
constexpr int GlyphBorder = 1;

} // namespace

GlyphAtlas::GlyphAtlas() : fonts(Files::FontFolder()) {}
GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Entry& GlyphAtlas::Find(const Glyph& glyph, int pixelSize, int penStep, float outline) {
    // Rounds up to half pixels, so that near widths share an entry: 1.2 pixels become 3 steps,
    // drawn as 1.5.
    const int outlineSteps = Clamp(CeilToInt(outline * OutlineStepsPerPixel), 0, MostOutlineSteps);
    // From the low end: 8 bits each for outline, pen step and pixel size, then the font, and the
    // index from bit 32. A pixel size above LargestSize would spill into the font's bits and mix
    // up entries.
    const std::uint64_t key =
        std::uint64_t(glyph.index) << 32 | int(glyph.font) << 24 | pixelSize << 16 | penStep << 8 | outlineSteps;
    if (const auto found = entries.find(key); found != entries.end()) return found->second;
    const float shift = float(penStep) / PenSteps, growth = float(outlineSteps) / OutlineStepsPerPixel;
    // Blank glyphs are stored too, so they are not rasterized again.
    return entries[key] = Store(fonts.Rasterize(glyph, pixelSize, shift, growth));
}

GlyphAtlas::Entry GlyphAtlas::Store(const GlyphBitmap& bitmap) {
    const Vector2Int size = Vector2Int(bitmap.width, bitmap.height) + 2 * GlyphBorder;
    if (bitmap.coverage.empty() || size.x > AtlasPageSize || size.y > AtlasPageSize) return {};
    // Starts a new shelf above the tallest glyph of this one. With the cursor at (1000, 40), a
    // shelf height of 30 and a width of 30, it moves to (0, 70).
    if (cursor.x + size.x > AtlasPageSize) cursor = {0, cursor.y + std::exchange(shelfHeight, 0)};
    // Earlier pages stay as they are, for the entries that use them.
    if (pages.empty() || cursor.y + size.y > AtlasPageSize) {
        pages.emplace_back(std::make_unique<Texture>())->Create(AtlasPageSize, AtlasPageSize, {255, 255, 255, 0});
        cursor = {};
        shelfHeight = 0;
    }
    pages.back()->SetCoverage(cursor + GlyphBorder, {bitmap.width, bitmap.height}, bitmap.coverage);

    // FreeType gives the top edge, the box needs the bottom one: top 20 and height 26 give -6, or
    // -7 with the border.
    const Vector2 lowCorner = Vector2Int(bitmap.left, bitmap.top - bitmap.height) - GlyphBorder;
    const Entry entry{
        pages.back().get(), Rect::FromMinMax(lowCorner, lowCorner + Vector2(size)),
        Rect::FromMinMax(Vector2(cursor) / float(AtlasPageSize), Vector2(cursor + size) / float(AtlasPageSize))};
    cursor.x += size.x;
    shelfHeight = std::max(shelfHeight, size.y);
    return entry;
}

// Animated text asks for ever new sizes. Between frames nothing points at the pages, so they can all go.
void GlyphAtlas::BeginFrame() {
    // The cursor can stay where it is, since Store resets it whenever there are no pages.
    if (pages.size() <= MostAtlasPages) return;
    entries.clear();
    pages.clear();
}

} // namespace Torvane
