#pragma once

#include "engine/content/Asset.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Torvane {

// sRGB with straight alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

// Pixels in rows from the top.
class Picture : public Asset {
public:
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    // Discards the old pixels.
    void Resize(int newWidth, int newHeight, Pixel fill = {});
    Pixel& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[size_t(y) * width + x]; }

    // Both throw an error that names the file. Writing makes the file's folder.
    void ReadPng(const std::filesystem::path& file);
    void WritePng(const std::filesystem::path& file) const;
};

} // namespace Torvane
