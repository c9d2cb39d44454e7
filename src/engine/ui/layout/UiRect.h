#pragma once

#include "engine/maths/Rect.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>

namespace Torvane {

NAMED_ENUM(Alignment, int, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

// That point of a rect, as a share of its size from the bottom left.
inline Vector2 ShareOf(Alignment alignment) { return Vector2(int(alignment) % 3, 2 - int(alignment) / 3) / 2.f; }

// Lengths inwards from a rect's edges. Content gives [left, top, right, bottom], [sides, top and bottom] or one number.
struct Insets {
    Vector2 low, high; // left and bottom; right and top

    void ReadField(const FieldSource& source);
    Vector2 Total() const { return low + high; }
    Rect Shrink(const Rect& rect) const { return Rect::FromMinMax(rect.Min() + low, rect.Max() - high); }
};

// The rectangle of an interface object. It holds on to a part of its parent's rect, its anchors, and keeps the object's
// transform on its pivot. Moving the transform moves the rect.
class UiRect : public Component {
public:
    void Describe(Fields& f) override;
    void OnValidate() override;

    // The object's rect. One that has none gets one that fills its parent.
    static Ref<UiRect> Of(Ref<SceneObject> object);

    // From the anchors to the pivot.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);

    // In the object's own units, whatever its scale.
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetSize(Vector2 value);
    void SetWidth(float value) { SetSize({value, Height()}); }
    void SetHeight(float value) { SetSize({Width(), value}); }

    // Shares of the parent's rect. Changing them keeps the offsets from them, not the rect's place.
    Vector2 AnchorMin() const { return anchor.min; }
    Vector2 AnchorMax() const { return anchor.max; }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return anchor.pivot; }

    // Puts the rect there, in its parent's own coordinates.
    void PlaceAt(const Rect& place);

    // In the object's own coordinates, whose origin is the pivot.
    Rect LocalRect() const;
    // Bottom left, top left, top right, bottom right. On a screen canvas the world is in screen pixels.
    std::array<Vector3, 4> WorldCorners() const;
    // The upright box around the corners.
    Rect ScreenRect() const;
    Vector2 ScreenToLocal(Vector2 point) const;
    bool ContainsScreenPoint(Vector2 point) const { return LocalRect().Contains(ScreenToLocal(point)); }

private:
    // Content gives the name of a usual one, which also sets the pivot, or [minX, minY, maxX, maxY].
    struct Anchor {
        Vector2 min{0.5f}, max{0.5f}, pivot{0.5f};
        bool stated = false;

        void ReadField(const FieldSource& source);
    };

    void WhenCreated() override;
    void OnParentChanged(KeepPose keep);
    void ApplyMargin(const Insets& insets);
    Rect ParentRect() const;
    Vector2 AnchorPoint() const;
    void Place();
    void PlaceWithChildren();

    Anchor anchor;
    Vector2 position;
    Vector2 size; // beyond the span of the anchors
    std::optional<Insets> margin;

    // As of the last placing. A transform found elsewhere has been moved by somebody, and the rect follows it.
    Vector2 placedAt, placedSize;
    std::optional<Vector2> placedAnchorPoint;
};

// A component that works with its object's rect.
class UiElement : public Component {
public:
    Ref<UiRect> GetRect() const;

private:
    mutable Ref<UiRect> rect;
};

} // namespace Torvane
