#include "engine/render/materials/Texture.h"

#include "engine/content/Importer.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace Torvane {

namespace {

Imported ImportTexture(const std::filesystem::path& file, const std::string&) {
    const auto texture = MakeShared<Texture>();
    texture->SetFile(file);
    return {texture};
}

// One pixel for a damaged file, which is reported when it is drawn.
Vector2Int ReadPngSize(const std::filesystem::path& file) {
    unsigned char header[24] = {};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
    return glm::max(Vector2Int(header[18] << 8 | header[19], header[22] << 8 | header[23]), 1);
}

// The largest share of each half side that a rect about the middle can take with no pixel in it, or beside it, that
// is not wholly transparent.
float ClearShareOf(const Picture& picture) {
    const Vector2 half = Vector2(picture.width, picture.height) / 2.f;
    // From the middle to the nearest part of a pixel grown by one on each side, along one axis.
    const auto gap = [](int first, float middle) {
        const float low = float(first - 1) - middle, high = float(first + 2) - middle;
        return low <= 0 && high >= 0 ? 0.f : std::min(std::abs(low), std::abs(high));
    };
    float share = 1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y).a > 0)
                share = std::min(share, std::max(gap(x, half.x) / half.x, gap(y, half.y) / half.y));
    return share;
}

} // namespace

REGISTER_IMPORTER(".png", ImportTexture);

void Texture::SetFile(std::filesystem::path pngFile) {
    file = std::move(pngFile);
    size = {};
}

void Texture::Create(int width, int height, Pixel fill) {
    file.clear();
    pixels.Resize(width, height, fill);
    size = {width, height};
    changedRows = {0, height};
}

void Texture::SetPixels(Vector2Int topLeft, Vector2Int blockSize, std::span<const Pixel> block) {
    const Vector2Int end = topLeft + blockSize;
    if (blockSize.x <= 0 || blockSize.y <= 0) return;
    if (topLeft.x < 0 || topLeft.y < 0 || end.x > pixels.width || end.y > pixels.height ||
        block.size() < size_t(blockSize.x) * blockSize.y)
        throw std::out_of_range("the block of pixels does not fit the texture");

    for (int y = 0; y < blockSize.y; ++y)
        std::ranges::copy(block.subspan(size_t(y) * blockSize.x, blockSize.x), &pixels.At(topLeft.x, topLeft.y + y));
    if (changedRows.first == changedRows.second) changedRows = {topLeft.y, end.y};
    changedRows = {std::min(changedRows.first, topLeft.y), std::max(changedRows.second, end.y)};
}

void Texture::SetCoverage(Vector2Int topLeft, Vector2Int blockSize, std::span<const uint8_t> opacities) {
    std::vector<Pixel> block;
    for (uint8_t opacity : opacities) block.push_back({255, 255, 255, opacity});
    SetPixels(topLeft, blockSize, block);
}

Vector2Int Texture::Size() const {
    if (size.x == 0 && !file.empty()) size = ReadPngSize(file);
    return size;
}

float Texture::ClearMiddle() const {
    if (file.empty()) return 0;
    if (!clearMiddle) {
        Picture picture;
        try {
            picture.ReadPng(file);
            clearMiddle = ClearShareOf(picture);
        } catch (const std::exception&) {
            clearMiddle = 0; // drawing reports the damaged file
        }
    }
    return *clearMiddle;
}

} // namespace Torvane
