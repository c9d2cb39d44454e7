#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Rect.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/text/FontSet.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Torvane {

class Texture;

// The world's fonts, and the pictures of their glyphs at the sizes in use.
class GlyphAtlas : public WorldSystem {
public:
    // A pen can stand at this many places within a pixel.
    static constexpr int PenSteps = 3;
    static constexpr int LargestSize = 255;

    struct Entry {
        Ref<Texture> texture; // null for a glyph that shows nothing
        Rect box;             // pixels from the pen, y up
        Rect uv;
    };

    GlyphAtlas();
    ~GlyphAtlas() override;

    FontSet& Fonts() { return fonts; }
    const Entry& Find(const Glyph& glyph, int pixelSize, int penStep, float outline);

    void BeginFrame() override;

private:
    Entry Store(const GlyphBitmap& bitmap);

    FontSet fonts;
    std::unordered_map<std::uint64_t, Entry> entries;
    std::vector<std::unique_ptr<Texture>> pages;
    Vector2Int cursor;
    int shelfHeight = 0;
};

} // namespace Torvane
