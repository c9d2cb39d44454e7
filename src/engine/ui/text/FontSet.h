#pragma once

#include "engine/core/Enum.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Torvane {

NAMED_ENUM(Font, int, Body, Strong, Title, Icons);

// One shape of one font.
struct Glyph {
    Font font = Font::Body;
    std::uint32_t index = 0;
    float advance = 0; // in font sizes
};

// A glyph's coverage, top row first, and the offset of its top left corner from the pen.
struct GlyphBitmap {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
};

// The interface's fonts, each opened when it is first used.
class FontSet {
public:
    explicit FontSet(std::filesystem::path folder);
    ~FontSet();

    // A character that the font lacks is taken from the body font.
    Glyph Find(Font font, char32_t code);
    // The index is 0 when no icon has that name.
    Glyph FindIcon(const std::string& name);

    // `shift` moves the shape right by part of a pixel, and `outline` grows it all round.
    GlyphBitmap Rasterize(const Glyph& glyph, int pixelSize, float shift, float outline);

private:
    struct Faces;
    std::unique_ptr<Faces> faces;
};

} // namespace Torvane
