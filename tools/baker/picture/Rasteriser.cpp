/*
 * Renders triangles on the processor into a colour and a depth buffer, and turns these into a PNG
 * with a clear ground. Draw brings each face's corners to sample coordinates and lights them, and
 * Fill blends the three results over the samples the face covers. Both buffers keep their contents
 * between calls to Draw, so later faces are still hidden by nearer ones drawn before. WritePng
 * averages each block of samples into one pixel, so it comes after the last Draw.
 */
#include "baker/picture/Rasteriser.h"

#include "engine/content/assets/Picture.h"

namespace Torvane {
namespace {

constexpr int SamplesAcrossPixel = 2, MaxPictureSize = 2048;

// A warm key light from the upper left, a cool sky, and a rim from behind on the right.
Color LightOn(Vector3 normal) {
    const float key = Clamp01(Dot(normal, Normalized(Vector3(-0.5f, 0.55f, -0.7f))));
    const float rim = Clamp01(Dot(normal, Normalized(Vector3(0.9f, 0.3f, 0.35f))));
    const Color sky = Lerp(Color{0.46f, 0.46f, 0.56f}, Color{0.62f, 0.66f, 0.76f}, normal.y / 2 + 0.5f);
    return (sky + Color{0.62f, 0.55f, 0.42f} * key + Color{0.3f, 0.4f, 0.55f} * rim * rim).WithAlpha(1);
}

// Twice the signed area of the triangle a, b, p. With y pointing down, (0, 0), (1, 0), (0, 1)
// gives 1, and swapping two points gives -1.
float EdgeSide(Vector3 a, Vector3 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

} // namespace

Rasteriser::Rasteriser(int pictureSize) : size(pictureSize * SamplesAcrossPixel) {
    // The buffers are allocated after this check. A picture of 256 pixels has 512 samples across
    // and 262144 in each buffer.
    if (pictureSize < 1 || pictureSize > MaxPictureSize) throw DataError("the picture's size is out of range");
    colors.assign(size * size, Colors::Clear);
    depths.assign(size * size, Infinity);
}

void Rasteriser::Draw(const Faces& faces, const Matrix4& view, const std::array<Color, 3>& tints) {
    for (const Face& face : faces) {
        Color tint = Colors::White;
        // A mask of 0 leaves the tint as it was, and a mask of 1 multiplies it by the whole of
        // that colour.
        for (int i = 0; i < 3; ++i) tint = tint * Lerp(Colors::White, tints[i], face.masks[i]);
        std::array<Vector3, 3> points;
        std::array<Color, 3> shades;
        for (int i = 0; i < 3; ++i) {
            const Corner& corner = face.corners[i];
            const Vector3 seen = MultiplyPoint(view, corner.position);
            // Maps -1..1 to 0..size and turns y over, since rows count downwards: at size 512, (0,
            // 0.5) lands on (256, 128).
            points[i] = {(1 + seen.x) * size / 2, (1 - seen.y) * size / 2, seen.z};
            const Color light = LightOn(Normalized(MultiplyVector(view, corner.normal)));
            // As the fourth mask nears 1, the light gives way to an even brightness that ignores
            // the normal.
            shades[i] = corner.color * tint * Lerp(light, Color{1.15f, 1.15f, 1.15f}, face.masks.w);
        }
        Fill(points, shades);
    }
}

void Rasteriser::Fill(const std::array<Vector3, 3>& points, const std::array<Color, 3>& shades) {
    const auto& [a, b, c] = points;
    const float area = EdgeSide(a, b, c);
    // Drops faces that are turned away, and flat ones, whose zero area would be a divisor below.
    if (area <= 0) return;
    // Keeps the loops inside the buffers. A face wholly outside gets an empty range.
    const Vector3 min = glm::max(glm::min(a, glm::min(b, c)), 0.f);
    const Vector3 max = glm::min(glm::max(a, glm::max(b, c)), size - 1.f);
    for (int y = FloorToInt(min.y); y <= max.y; ++y)
        for (int x = FloorToInt(min.x); x <= max.x; ++x) {
            const Vector2 p(x + 0.5f, y + 0.5f);
            // Each corner's weight comes from the edge opposite it, and the three add up to 1.
            const float u = EdgeSide(b, c, p) / area, v = EdgeSide(c, a, p) / area, w = EdgeSide(a, b, p) / area;
            const float depth = a.z * u + b.z * v + c.z * w;
            // The small tolerance stops gaps along an edge that two faces share. At equal depth
            // the face drawn first stays.
            if (std::min({u, v, w}) < -1e-5f || depth >= depths[y * size + x]) continue;
            depths[y * size + x] = depth;
            colors[y * size + x] = (shades[0] * u + shades[1] * v + shades[2] * w).WithAlpha(1);
        }
}

void Rasteriser::WritePng(const std::filesystem::path& file) const {
    constexpr int Across = SamplesAcrossPixel;
    Picture picture;
    picture.Resize(size / Across, size / Across);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            Color sum = Colors::Clear;
            for (int i = 0; i < Across * Across; ++i)
                sum = sum + colors[(y * Across + i / Across) * size + x * Across + i % Across];
            // An uncovered pixel stays as Resize left it; its alpha of 0 could not be divided by.
            if (sum.a == 0) continue;
            // The colour is averaged over the covered samples alone, so the clear ground doesn't
            // darken the edges. Alpha holds the coverage: 3 samples of 4 give 0.75.
            const auto [r, g, b, a] = ToBytes((sum * (1 / sum.a)).WithAlpha(sum.a / (Across * Across)));
            picture.At(x, y) = {r, g, b, a};
        }
    picture.WritePng(file);
}

} // namespace Torvane
