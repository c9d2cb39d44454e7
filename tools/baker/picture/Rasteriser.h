#pragma once

#include "baker/model/Model.h"

#include <filesystem>
#include <vector>

namespace Torvane {

// Draws lit faces without perspective and without a graphics device. It looks along +z at the square from (-1, -1)
// to (1, 1).
class Rasteriser {
public:
    explicit Rasteriser(int pictureSize);

    // `view` turns and scales the faces into the square. Each tint multiplies the faces that ask for it.
    void Draw(const Faces& faces, const Matrix4& view, const std::array<Color, 3>& tints = NoTints);
    void WritePng(const std::filesystem::path& file) const;

    static constexpr std::array<Color, 3> NoTints{Colors::White, Colors::White, Colors::White};

private:
    void Fill(const std::array<Vector3, 3>& points, const std::array<Color, 3>& shades);

    int size; // in samples, of which each pixel has several
    std::vector<Color> colors;
    std::vector<float> depths;
};

} // namespace Torvane
