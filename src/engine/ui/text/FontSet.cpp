/*
 * Turns characters into glyphs and glyphs into coverage bitmaps, by way of FreeType. Find and
 * FindIcon give a font, an index and an advance that does not depend on the pixel size; Rasterize
 * takes such a glyph together with a size. They all reach their font through Faces::Open, which
 * opens the file at first use and keeps it until the destructor runs.
 */
#include "engine/ui/text/FontSet.h"

#include <ft2build.h>

#include <algorithm>
#include <array>
#include <fmt/core.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <stdexcept>
#include <unordered_map>

namespace Torvane {
namespace {

// Indexed by the value of Font, so the order here must match that enum.
constexpr std::array FontFiles = {"body.otf", "strong.otf", "title.otf", "icons.ttf"};

// FreeType counts in 64ths of a pixel: a shift of 1/3 becomes 21.
FT_Pos ToFixedPixels(float pixels) { return FT_Pos(pixels * 64); }

GlyphBitmap CopyOf(const FT_BitmapGlyphRec& glyph) {
    GlyphBitmap copy{glyph.left, glyph.top, int(glyph.bitmap.width), int(glyph.bitmap.rows)};
    copy.coverage.resize(std::size_t(copy.width) * copy.height);
    // Goes row by row because FreeType's rows may be padded to a longer pitch, while the copy is
    // packed tight.
    for (int row = 0; row < copy.height; ++row)
        std::copy_n(glyph.bitmap.buffer + row * glyph.bitmap.pitch, copy.width,
                    copy.coverage.data() + row * copy.width);
    return copy;
}

} // namespace

struct FontSet::Faces {
    std::filesystem::path folder;
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::array<FT_Face, FontFiles.size()> opened{};
    // Kept under the font that was asked for. A glyph taken from the body font sits in the asker's
    // map but names Font::Body, so Rasterize opens the right face.
    std::array<std::unordered_map<char32_t, Glyph>, FontFiles.size()> known;

    FT_Face Open(Font font) {
        FT_Face& face = opened[std::size_t(font)];
        if (face) return face;
        const std::filesystem::path file = folder / FontFiles[std::size_t(font)];
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
            throw std::runtime_error(fmt::format("{}: cannot be read as a font", file.string()));
        return face;
    }

    // Unscaled advances come in font units, untouched by the pixel size that Rasterize last set on
    // the face. An advance of 500 in a font of 1000 units per em gives 0.5, which is 20 pixels at
    // size 40.
    Glyph Measure(Font font, FT_UInt index) {
        FT_Fixed advance = 0;
        FT_Get_Advance(Open(font), index, FT_LOAD_NO_SCALE, &advance);
        return {font, index, float(advance) / Open(font)->units_per_EM};
    }
};

FontSet::FontSet(std::filesystem::path folder) : faces(std::make_unique<Faces>(Faces{std::move(folder)})) {
    if (FT_Init_FreeType(&faces->library) != 0 || FT_Stroker_New(faces->library, &faces->stroker) != 0)
        throw std::runtime_error("The font library could not start");
}

FontSet::~FontSet() {
    // The stroker uses the library's memory, so it goes first. Closing the library also closes the
    // faces opened from it.
    FT_Stroker_Done(faces->stroker);
    FT_Done_FreeType(faces->library);
}

Glyph FontSet::Find(Font font, char32_t code) {
    auto& known = faces->known[std::size_t(font)];
    if (const auto found = known.find(code); found != known.end()) return found->second;
    const FT_UInt index = FT_Get_Char_Index(faces->Open(font), code);
    // Index 0 is the font's missing glyph. The body font accepts it, which ends the recursion for
    // a character that neither font has.
    return known[code] = index != 0 || font == Font::Body ? faces->Measure(font, index) : Find(Font::Body, code);
}

Glyph FontSet::FindIcon(const std::string& name) {
    return faces->Measure(Font::Icons, FT_Get_Name_Index(faces->Open(Font::Icons), name.c_str()));
}

GlyphBitmap FontSet::Rasterize(const Glyph& glyph, int pixelSize, float shift, float outline) {
    const FT_Face face = faces->Open(glyph.font);
    FT_Glyph shape = nullptr;
    // The shift and the stroker need an outline, hence no embedded bitmaps. Light hinting snaps
    // shapes only vertically, so a sideways shift by part of a pixel still shows.
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0 ||
        FT_Load_Glyph(face, glyph.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return {};
    FT_Outline_Translate(&face->glyph->outline, ToFixedPixels(shift), 0);
    // Copies the shape out of the face's slot, after the shift so that the copy includes it. The
    // copy is ours to release.
    if (FT_Get_Glyph(face->glyph, &shape) != 0) return {};
    if (outline > 0) {
        FT_Stroker_Set(faces->stroker, ToFixedPixels(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Replaces the shape with its outer border, which gives the grown glyph as a filled shape.
        FT_Glyph_StrokeBorder(&shape, faces->stroker, false, true);
    }
    GlyphBitmap bitmap;
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
        bitmap = CopyOf(*reinterpret_cast<FT_BitmapGlyph>(shape));
    // Releases the bitmap glyph that took the outline's place, or the outline itself if rendering
    // failed.
    FT_Done_Glyph(shape);
    return bitmap;
}

} // namespace Torvane
