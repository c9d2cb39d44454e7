#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/text/FontSet.h"

#include <optional>
#include <span>

namespace Torvane {

class Graphic;
class SceneObject;

// A corner of a piece of a texture, in a graphic's own coordinates.
struct TexturedPoint {
    Vector2 position, uv;
};

// Walks a canvas and fills its draw list. Graphics draw through it in their own coordinates and colours.
class Painter {
public:
    // `inPixels` says that the list's units are the screen's pixels, to which glyphs are then aligned.
    Painter(DrawList& list, const Matrix4& worldToList, bool inPixels);

    void PaintTree(SceneObject& object) { Visit(object, {}); }

    void DrawConvex(Ref<Texture> texture, std::span<const TexturedPoint> corners, Color color);
    // `pen` is on the baseline. An `outline` above 0 grows the shape by that many units.
    void DrawGlyph(const Glyph& glyph, Vector2 pen, float fontSize, Color color, float outline = 0);

private:
    // What an object inherits from those above it.
    struct Inherited {
        std::optional<Rect> clip;
        std::uint8_t maskDepth = 0;
        float alpha = 1;
    };

    void Visit(SceneObject& object, Inherited inherited);
    void Aim(const SceneObject& object);
    Vector2 ToList(Vector2 point) const { return origin + right * point.x + up * point.y; }
    Rect ClipOf(SceneObject& object, const Inherited& inherited);
    bool DrawsFrame(const Ref<Texture>& texture, std::span<const TexturedPoint> corners, Color color);
    void Show(Graphic& graphic, const Inherited& inherited);
    void Stamp(Graphic& graphic, const Inherited& inherited, StencilMode mode);
    std::array<std::uint8_t, 4> Shaded(Color color) const;

    DrawList& list;
    const Matrix4 worldToList;
    const bool inPixels;

    // Of the graphic being painted.
    Vector2 origin, right, up;
    DrawState state;
    Color multiplier;
    std::optional<Color> replacement;
};

} // namespace Torvane
