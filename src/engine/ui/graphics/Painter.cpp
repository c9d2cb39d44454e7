/*
 * Walks a tree of objects and writes what their graphics draw into a draw list, parents before
 * children. Opacity, clip and mask depth are handed down by value, so a change reaches an object's
 * descendants and not its siblings. Before a graphic paints itself, the painter stores the draw
 * state, the colour multiplier and the object's axes, and the graphic's draw calls read them.
 * Those calls therefore make sense only from within a graphic's Paint.
 */
#include "engine/ui/graphics/Painter.h"

#include "engine/render/materials/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Effects.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace Torvane {
namespace {

// Larger glyphs are kept in fewer sizes and scaled, so that growing text does not flood the atlas.
constexpr int LargestExactGlyph = 40;
constexpr int CoarseGlyphStep = 8;

// A size of 30.4 becomes 30, while 41 goes up to 48, the next multiple of the coarse step.
int AtlasSizeFor(float pixels) {
    const int size =
        pixels <= LargestExactGlyph ? RoundToInt(pixels) : CeilToInt(pixels / CoarseGlyphStep) * CoarseGlyphStep;
    return Clamp(size, 1, GlyphAtlas::LargestSize);
}

template <class T> T* EnabledOn(const SceneObject& object) {
    T* component = object.FindComponent<T>().Get();
    return component && component->IsEnabled() ? component : nullptr;
}

} // namespace

Painter::Painter(DrawList& list, const Matrix4& worldToList, bool inPixels)
    : list(list), worldToList(worldToList), inPixels(inPixels) {}

void Painter::Visit(SceneObject& object, Inherited inherited) {
    if (!object.IsActiveSelf()) return;
    // A disabled canvas hides everything below it, not just itself.
    if (const Ref<Canvas> canvas = object.FindComponent<Canvas>(); canvas && !canvas->IsEnabled()) return;
    if (const UiOpacity* opacity = EnabledOn<UiOpacity>(object)) inherited.alpha *= opacity->alpha;
    if (inherited.alpha <= 0) return;

    Graphic* graphic = EnabledOn<Graphic>(object);
    // Without an enabled graphic there is no shape to cut with, so the mask is ignored and the
    // children show in full.
    const UiMask* mask = graphic ? EnabledOn<UiMask>(object) : nullptr;
    // The object's own graphic is shown before its clip and mask take effect, so these apply only
    // to its children.
    if (graphic && (!mask || mask->showsGraphic)) Show(*graphic, inherited);
    if (object.ChildCount() == 0) return;

    if (EnabledOn<UiClip>(object)) inherited.clip = ClipOf(object, inherited);
    if (mask) {
        // The graphic is stamped once at the outer depth and, after the children, once more at the
        // raised depth to undo it for later siblings. Inside one other mask that means 1 for
        // raising, 2 for the children and 2 for lowering. Both stamps use the same clip and so
        // cover the same pixels.
        Stamp(*graphic, inherited, StencilMode::Raise);
        ++inherited.maskDepth;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.ChildAt(i), inherited);
    if (mask) Stamp(*graphic, inherited, StencilMode::Lower);
}

void Painter::Aim(const SceneObject& object) {
    const Matrix4& toWorld = object.GetTransform()->LocalToWorld();
    // A list in pixels takes world positions as they are, and worldToList is not used.
    const Matrix4 toList = inPixels ? toWorld : worldToList * toWorld;
    right = toList[0];
    up = toList[1];
    origin = toList[3];
}

Rect Painter::ClipOf(SceneObject& object, const Inherited& inherited) {
    Aim(object);
    const Rect local = UiRect::Of(&object)->LocalRect();
    const Vector2 a = ToList(local.Min()), b = ToList(local.Max());
    // A half turn or a negative scale swaps the corners, so they are sorted again.
    const Rect clip = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
    return inherited.clip ? inherited.clip->Intersection(clip) : clip;
}

void Painter::Show(Graphic& graphic, const Inherited& inherited) {
    multiplier = graphic.Multiplier();
    multiplier.a *= inherited.alpha;
    if (multiplier.a * graphic.color.a <= 0) return;
    const StencilMode inside = graphic.outsideMask ? StencilMode::NotEqual : StencilMode::Equal;
    // Outside all masks the stencil is off, and outsideMask makes no difference.
    state = {nullptr, inherited.clip, inherited.maskDepth > 0 ? inside : StencilMode::Off, inherited.maskDepth};
    Aim(*graphic.Host());

    if (const UiOutline* outline = EnabledOn<UiOutline>(*graphic.Host())) {
        const Vector2 place = origin;
        replacement = outline->color;
        // The outline is four copies in one colour, shifted diagonally, with the graphic itself
        // painted over them. A width of 3 shifts them by 3 local units along both axes. The origin
        // is put back after each copy, as ToList counts from it and the shifts would otherwise add
        // up.
        for (const Vector2& corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, -1), Vector2(1, 1)}) {
            origin = ToList(corner * outline->width);
            graphic.Paint(*this);
            origin = place;
        }
    }
    // Also clears the white that an earlier stamp may have left behind.
    replacement.reset();
    graphic.Paint(*this);
}

void Painter::Stamp(Graphic& graphic, const Inherited& inherited, StencilMode mode) {
    state = {nullptr, inherited.clip, mode, inherited.maskDepth};
    // White for both keeps a graphic's colour, fade and opacity from weakening its shape as a
    // mask.
    replacement = multiplier = Colors::White;
    Aim(*graphic.Host());
    graphic.Paint(*this);
}

std::array<std::uint8_t, 4> Painter::Shaded(Color color) const {
    return ToBytes(replacement.value_or(color) * multiplier);
}

void Painter::DrawConvex(Ref<Texture> texture, std::span<const TexturedPoint> corners, Color color) {
    if (DrawsFrame(texture, corners, color)) return;
    // Triangles that share corner 0, enough for eight corners; five corners use the first nine
    // indices. This covers the shape correctly only if it is convex.
    constexpr std::uint32_t Fan[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};
    std::array<DrawVertex, 8> vertices;
    // Cutting an image can leave nothing, or just a point or an edge.
    if (corners.size() < 3) return;
    const auto bytes = Shaded(color);
    for (size_t i = 0; i < corners.size(); ++i) vertices.at(i) = {ToList(corners[i].position), corners[i].uv, bytes};
    state.texture = texture;
    list.AddTriangles(state, std::span(vertices).first(corners.size()), std::span(Fan).first(3 * (corners.size() - 2)));
}

// A whole picture whose middle is clear, shown at its own size or larger, is drawn as the eight cells around that
// middle: a veil over the whole screen would pay for every pixel there and change none.
bool Painter::DrawsFrame(const Ref<Texture>& texture, std::span<const TexturedPoint> corners, Color color) {
    constexpr float SmallestHole = 0.25f;
    constexpr Vector2 WholeUvs[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    if (!texture || !inPixels || corners.size() != 4) return false;
    // Only an uncut picture in Image's corner order passes. The cells drawn below never show the
    // whole texture, so their own calls to DrawConvex stop here and do not recurse further.
    for (size_t i = 0; i < 4; ++i)
        if (corners[i].uv != WholeUvs[i]) return false;
    const Vector2 across = corners[3].position - corners[0].position, along = corners[1].position - corners[0].position;
    const Vector2 texels = texture->Size();
    if (Magnitude(right * across.x + up * across.y) < texels.x || Magnitude(right * along.x + up * along.y) < texels.y)
        return false;
    const float clear = texture->ClearMiddle();
    if (clear < SmallestHole) return false;

    // With a clear share of 0.5 the lines lie at 0, 0.25, 0.75 and 1, and a quarter of the area is
    // left out.
    const float lines[] = {0, 0.5f - clear / 2, 0.5f + clear / 2, 1};
    const auto point = [&](int x, int y) {
        return TexturedPoint{corners[0].position + across * lines[x] + along * lines[y], {lines[x], 1 - lines[y]}};
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (x != 1 || y != 1) {
                const TexturedPoint cell[] = {point(x, y), point(x, y + 1), point(x + 1, y + 1), point(x + 1, y)};
                DrawConvex(texture, cell, color);
            }
    return true;
}

void Painter::DrawGlyph(const Glyph& glyph, Vector2 pen, float fontSize, Color color, float outline) {
    const float pixelsPerUnit = Magnitude(up), pixels = fontSize * pixelsPerUnit;
    // Text smaller than a pixel is skipped, as is a size that is not a number.
    if (!(pixels >= 1)) return;
    const int atlasSize = AtlasSizeFor(pixels);

    // These map one atlas pixel to the list. Size 60 at one pixel per unit uses the atlas size 64,
    // so each atlas pixel is drawn 0.9375 wide.
    Vector2 at = ToList(pen), across = right * fontSize / float(atlasSize), along = up * fontSize / float(atlasSize);
    int penStep = 0;
    // Small, upright, evenly scaled text is drawn pixel for pixel on whole pixels, which keeps it
    // sharp. The fraction of x that this drops picks a glyph made for that offset: with four
    // steps, 10.6 would become pixel 10 and step 2.
    if (inPixels && pixels <= LargestExactGlyph && right.x > 0 && Approximately(right, {up.y, 0})) {
        penStep = Clamp(int(Wrap(at.x, 1) * GlyphAtlas::PenSteps), 0, GlyphAtlas::PenSteps - 1);
        at = {std::floor(at.x), Round(at.y)};
        across = {1, 0};
        along = {0, 1};
    }

    // The outline is converted to atlas pixels, so it keeps its proportion to the glyph: 3 at font
    // size 60 becomes 3.2 at atlas size 64.
    const auto& entry = World::Get<GlyphAtlas>().Find(glyph, atlasSize, penStep, outline * atlasSize / fontSize);
    if (!entry.texture) return;
    const auto bytes = Shaded(color);
    const auto corner = [&](float x, float y) {
        const Vector2 offset = entry.box.Min() + entry.box.Size() * Vector2(x, y);
        // The box counts upwards and the texture downwards, hence the flipped v.
        return DrawVertex{at + across * offset.x + along * offset.y,
                          entry.uv.Min() + entry.uv.Size() * Vector2(x, 1 - y), bytes};
    };
    state.texture = entry.texture;
    list.AddQuad(state, {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)});
}

} // namespace Torvane
