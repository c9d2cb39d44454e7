/*
 * Turns a sprite or plain colour into convex shapes for the painter. Paint settles where the
 * picture goes and which part of the sprite it shows, and a sliced sprite is split into up to nine
 * pieces. Every piece then passes through the same step, which cuts it to the filled part of the
 * whole. All positions are in the rect's local space.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Painter.h"

namespace Torvane {
namespace {

// A quad with up to two of its corners or sides cut away.
struct CutQuad {
    // Each cut adds at most one corner to a convex shape, so a quad cut twice has no more than
    // six.
    std::array<TexturedPoint, 8> corners;
    size_t count = 0;

    // Keeps what lies on the side of the line through `point` that `normal` points to.
    CutQuad Cut(Vector2 point, Vector2 normal) const {
        CutQuad kept;
        for (size_t i = 0; i < count; ++i) {
            const TexturedPoint &a = corners[i], &b = corners[(i + 1) % count];
            const float heightA = Dot(a.position - point, normal), heightB = Dot(b.position - point, normal);
            if (heightA >= 0) kept.corners[kept.count++] = a;
            if ((heightA >= 0) == (heightB >= 0)) continue;
            // The heights have different signs here, so the divisor is never zero. With heights of
            // 3 and -1 the edge crosses the line at 0.75 of its length.
            const float t = heightA / (heightA - heightB);
            kept.corners[kept.count++] = {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t)};
        }
        return kept;
    }
};

Rect CenteredIn(const Rect& rect, Vector2 size) {
    return Rect::FromMinMax(rect.Center() - size / 2.f, rect.Center() + size / 2.f);
}

} // namespace

REGISTER(Image);

void Image::Describe(Fields& f) {
    Graphic::Describe(f);
    f("sprite", sprite);
    f("fit", fit);
    f("slice", slice);
    f("sliceScale", sliceScale);
    f("fill", fill);
    f("fillAmount", fillAmount);
}

void Image::Paint(Painter& painter) {
    Rect place = GetRect()->LocalRect(), uv{0, 0, 1, 1};
    // Written as a negation so that a fill amount that is not a number draws nothing either.
    if (!(fillAmount > 0) || place.width <= 0 || place.height <= 0) return;
    // A slice takes precedence, and the fit is then ignored.
    if (sprite && slice.Total() != Vector2()) return PaintSliced(painter, place);
    if (sprite && fit != ImageFit::Stretch) {
        const Vector2 pixels = glm::max(sprite->Size(), 1), scales = place.Size() / pixels;
        // For a sprite of 100 by 100 in a rect of 200 by 100 the scales are 2 and 1. Contain draws
        // it 100 by 100 in the middle; Cover fills the rect with the sprite's full width and the
        // middle half of its height.
        if (fit == ImageFit::Contain) place = CenteredIn(place, pixels * std::min(scales.x, scales.y));
        if (fit == ImageFit::Cover) uv = CenteredIn(uv, scales / std::max(scales.x, scales.y));
    }
    PaintPiece(painter, place, place, uv);
}

void Image::PaintSliced(Painter& painter, const Rect& place) const {
    // In a rect too small for it, the border shrinks in proportion.
    const Vector2 room = place.Size() / glm::max(slice.Total(), TinyLength), pixels = glm::max(sprite->Size(), 1);
    // Borders of 30 on either side in a rect 30 wide give a room of 0.5, so each shrinks to 15 and
    // the middle column, left with no width, is skipped below.
    const float scale = std::min({sliceScale, room.x, room.y});
    const Vector2 edges[] = {place.Min(), place.Min() + slice.low * scale, place.Max() - slice.high * scale,
                             place.Max()};
    const Vector2 uvs[] = {{0, 0}, slice.low / pixels, 1.f - slice.high / pixels, {1, 1}};
    const auto cell = [](const Vector2* lines, int x, int y) {
        return Rect::FromMinMax({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (const Rect piece = cell(edges, x, y); piece.width > 0 && piece.height > 0)
                PaintPiece(painter, place, piece, cell(uvs, x, y));
}

// Here `uv` counts from the sprite's bottom left.
void Image::PaintPiece(Painter& painter, const Rect& whole, const Rect& piece, const Rect& uv) const {
    const auto draw = [&](const CutQuad& shape) {
        painter.DrawConvex(sprite, std::span(shape.corners).first(shape.count), color);
    };
    CutQuad quad;
    // The corners run from the bottom left by way of the top left, and v is flipped to count from
    // the top. Painter::DrawsFrame recognises a whole picture by exactly this order.
    for (const Vector2& share : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        const Vector2 texel = uv.Min() + uv.Size() * share;
        quad.corners[quad.count++] = {glm::mix(piece.Min(), piece.Max(), share), {texel.x, 1 - texel.y}};
    }
    if (fillAmount >= 1) return draw(quad);

    // The fill is measured on the whole rect, not on the piece, so that nine slices fill up as one
    // picture.
    const Vector2 center = whole.Center();
    // This relies on the order of ImageFill: the four straight ways come first and index the
    // table.
    if (fill < ImageFill::Clockwise) {
        constexpr Vector2 Ways[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const Vector2 way = Ways[int(fill)];
        return draw(quad.Cut(center + way * whole.Size() * (fillAmount - 0.5f), -way));
    }
    const float sense = fill == ImageFill::Clockwise ? 1 : -1, angle = fillAmount * 2 * Pi;
    // Points at right angles to the hand, back to where it came from. Clockwise at a quarter turn
    // it is (0, 1), which keeps the upper part of the right half.
    const Vector2 behindHand(-sense * std::cos(angle), std::sin(angle));
    const CutQuad firstHalf = quad.Cut(center, {sense, 0});
    if (fillAmount <= 0.5f) return draw(firstHalf.Cut(center, behindHand));
    // Past half a turn the sector is no longer convex, so it is drawn as one full half and a cut
    // piece of the other.
    draw(firstHalf);
    draw(quad.Cut(center, {-sense, 0}).Cut(center, behindHand));
}

} // namespace Torvane
