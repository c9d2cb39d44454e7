#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace Torvane {

class Texture;

// `Contain` and `Cover` keep the sprite's proportions: the first shows all of it, the second fills the whole rect.
NAMED_ENUM(ImageFit, int, Stretch, Contain, Cover);
// The way in which the shown part grows. The round ones start at twelve o'clock.
NAMED_ENUM(ImageFill, int, Rightwards, Leftwards, Upwards, Downwards, Clockwise, Anticlockwise);

// A sprite, or a plain rectangle if it has none.
class Image : public Graphic {
public:
    Ref<Texture> sprite;
    ImageFit fit = ImageFit::Stretch;
    Insets slice;         // the sprite's border in pixels, which does not stretch
    float sliceScale = 1; // units for each pixel of that border
    ImageFill fill = ImageFill::Rightwards;
    float fillAmount = 1; // drawn as if clamped to 0..1

    Image() { takesHits = true; }
    void Describe(Fields& f) override;
    void Paint(Painter& painter) override;

private:
    void PaintSliced(Painter& painter, const Rect& place) const;
    void PaintPiece(Painter& painter, const Rect& whole, const Rect& piece, const Rect& uv) const;
};

} // namespace Torvane
