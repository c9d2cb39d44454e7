#pragma once

#include "engine/content/Asset.h"
#include "engine/content/assets/Picture.h"
#include "engine/maths/Vector.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>

namespace Torvane {

// A picture to draw with. One from a PNG file is decoded when it is first drawn, so never in a headless process.
// Materials repeat a texture; draw lists and decals clamp it.
class Texture : public Asset {
public:
    void SetFile(std::filesystem::path pngFile);

    // Makes this a texture in memory, without smaller levels, and discards the old pixels.
    void Create(int width, int height, Pixel fill = {});
    // Replaces a block of a texture in memory. Rows run from the top.
    void SetPixels(Vector2Int topLeft, Vector2Int blockSize, std::span<const Pixel> block);
    // The same with white pixels of the given opacities, as glyphs are.
    void SetCoverage(Vector2Int topLeft, Vector2Int blockSize, std::span<const uint8_t> opacities);

    // Of a file, reads only the header.
    Vector2Int Size() const;
    // How far out from the middle, as a share of each half side, a file's picture is clear, even to a smoothed
    // look-up at its own level; 0 for a texture in memory, whose pixels change. Reads the file when first asked.
    float ClearMiddle() const;

    // Empty for a texture in memory.
    const std::filesystem::path& File() const { return file; }
    const Picture& Pixels() const { return pixels; }
    // The first row that has changed since the last call, and the one past the last.
    std::pair<int, int> TakeChangedRows() { return std::exchange(changedRows, {}); }

private:
    std::filesystem::path file;
    Picture pixels;
    mutable Vector2Int size;
    mutable std::optional<float> clearMiddle;
    std::pair<int, int> changedRows;
};

} // namespace Torvane
