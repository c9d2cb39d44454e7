/*
 * Places a rect relative to its parent's and writes the result to the transform. `position` is the
 * pivot's offset from a point between the anchors, and `size` is what the rect has beyond the
 * anchors' span. `Place` computes the transform's position and remembers it in `placedAt`, so a
 * later difference shows that something else moved the object, and that movement is taken over
 * into `position`. Changes of size, anchors or parent go on to the children through
 * `PlaceWithChildren`.
 */
#include "engine/ui/layout/UiRect.h"

namespace Torvane {
namespace {

struct StretchingAnchor {
    std::string_view name;
    Vector2 min, max;
};

// Shares of the parent from its bottom left. The rect stretches along an axis where `min` and
// `max` differ.
const StretchingAnchor StretchingAnchors[] = {{"Fill", {0, 0}, {1, 1}},         {"Row", {0, 0.5f}, {1, 0.5f}},
                                              {"Column", {0.5f, 0}, {0.5f, 1}}, {"TopEdge", {0, 1}, {1, 1}},
                                              {"BottomEdge", {0, 0}, {1, 0}},   {"LeftEdge", {0, 0}, {0, 1}},
                                              {"RightEdge", {1, 0}, {1, 1}}};

} // namespace

REGISTER(UiRect);

void Insets::ReadField(const FieldSource& source) {
    if (source.IsAbsent()) return;
    // Four values run left, top, right, bottom, while `low` holds left and bottom: 1, 2, 3, 4 give
    // `low` (1, 4) and `high` (3, 2). Anything else is read into `low` and used for both sides.
    if (source.Value().IsList() && source.ItemCount() == 4) {
        Vector4 sides;
        Torvane::ReadField(sides, source);
        *this = {{sides[0], sides[3]}, {sides[2], sides[1]}};
    } else {
        Torvane::ReadField(low, source);
        high = low;
    }
}

void UiRect::Anchor::ReadField(const FieldSource& source) {
    if (source.IsAbsent()) return;
    // Stays unset when the field is absent, which `OnValidate` uses to choose a default.
    stated = true;
    if (source.Value().IsList()) {
        Vector4 shares;
        Torvane::ReadField(shares, source);
        min = {shares[0], shares[1]};
        max = {shares[2], shares[3]};
    } else if (const auto alignment = ParseEnum<Alignment>(source.Text())) {
        min = max = pivot = ShareOf(*alignment);
    } else {
        const auto found = std::ranges::find(StretchingAnchors, source.Text(), &StretchingAnchor::name);
        // The next line reads through `found`, so `Fail` must not return.
        if (found == std::end(StretchingAnchors)) source.Fail("unknown anchor");
        min = found->min;
        max = found->max;
        // The middle of the span: "Fill" gets (0.5, 0.5) and "TopEdge" (0.5, 1).
        pivot = (min + max) / 2.f;
    }
}

void UiRect::Describe(Fields& f) {
    f("anchor", anchor);
    // Follows the anchor, so a stated pivot replaces the one that a named anchor brings.
    f("pivot", anchor.pivot);
    f("position", position);
    f("size", size);
    f("margin", margin);
}

void UiRect::OnValidate() {
    // With neither an anchor nor a size, the rect fills its parent. Marking the anchor as stated
    // keeps a later validation from doing this again.
    if (!std::exchange(anchor.stated, true) && size == Vector2()) {
        anchor.min = {0, 0};
        anchor.max = {1, 1};
    }
    // Used up at once, so validating again does not overwrite a size or position that has changed
    // since.
    if (margin) ApplyMargin(*std::exchange(margin, std::nullopt));
}

void UiRect::ApplyMargin(const Insets& insets) {
    for (int axis : {0, 1}) {
        if (anchor.min[axis] == anchor.max[axis]) continue;
        // With insets of 10 and 30 and a pivot of 0.5, the size is -40 and the position -10. In a
        // parent 200 wide that spans 10 to 170.
        size[axis] = -insets.Total()[axis];
        position[axis] = insets.low[axis] + size[axis] * anchor.pivot[axis];
    }
}

Ref<UiRect> UiRect::Of(Ref<SceneObject> object) {
    const Ref<UiRect> existing = object->FindComponent<UiRect>();
    return existing ? existing : object->AddComponent<UiRect>();
}

void UiRect::WhenCreated() {
    Host()->ParentChanged.Add(this, &UiRect::OnParentChanged);
    PlaceWithChildren();
}

void UiRect::OnParentChanged(KeepPose keep) {
    if (keep == KeepPose::World) {
        // `Size()` already reads the new parent here, so the correction restores the full size
        // that was placed last. The position is then derived from where the transform now stands.
        size += placedSize - Size();
        placedAt = GetTransform()->LocalPosition();
        position = placedAt - AnchorPoint();
    }
    PlaceWithChildren();
}

Rect UiRect::ParentRect() const {
    const Ref<SceneObject> parent = Host()->Parent();
    const Ref<UiRect> rect = parent ? parent->FindComponent<UiRect>() : nullptr;
    // Without a parent rect the anchors have no span to share, so they add nothing to the size.
    return rect ? rect->LocalRect() : Rect();
}

Vector2 UiRect::AnchorPoint() const {
    const Rect parent = ParentRect();
    return parent.Min() + parent.Size() * (anchor.min + (anchor.max - anchor.min) * anchor.pivot);
}

Vector2 UiRect::AnchoredPosition() const {
    const Vector2 actual = GetTransform()->LocalPosition();
    // After an outside move, the offset is taken from the anchor point of the last placement,
    // since the parent may have changed size in the meantime.
    return actual == placedAt ? position : actual - placedAnchorPoint.value_or(AnchorPoint());
}

void UiRect::SetAnchoredPosition(Vector2 value) {
    position = value;
    // Makes the transform's current place count as the last one. Otherwise `Place` could see an
    // outside move and derive a position in place of `value`.
    placedAt = GetTransform()->LocalPosition();
    Place();
}

Vector2 UiRect::Size() const {
    return anchor.min == anchor.max ? size : size + ParentRect().Size() * (anchor.max - anchor.min);
}

void UiRect::SetSize(Vector2 value) {
    const Vector2 beyondAnchors =
        anchor.min == anchor.max ? value : value - ParentRect().Size() * (anchor.max - anchor.min);
    // Children depend on this size, so they are placed again, but only if it changed.
    if (std::exchange(size, beyondAnchors) != beyondAnchors) PlaceWithChildren();
}

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchor.min && max == anchor.max) return;
    // The stored size is kept, so the full size can change with the anchors.
    anchor = {min, max, anchor.pivot, true};
    PlaceWithChildren();
}

void UiRect::PlaceAt(const Rect& place) {
    SetSize(place.Size());
    // The offset is measured at the pivot: a place from 10 with width 100 and pivot 0.5 has it at
    // 60, which is 10 from an anchor point at 50.
    SetAnchoredPosition(place.Min() + place.Size() * anchor.pivot - AnchorPoint());
}

void UiRect::Place() {
    // Must come first, as it compares with `placedAt` and `placedAnchorPoint` before the next
    // lines overwrite them.
    position = AnchoredPosition();
    placedAnchorPoint = AnchorPoint();
    placedAt = *placedAnchorPoint + position;
    placedSize = Size();
    const Vector3 local = GetTransform()->LocalPosition();
    // Keeps the depth, and leaves a transform alone that is already in place.
    if (Vector2(local) != placedAt) GetTransform()->SetLocalPosition({placedAt, local.z});
}

void UiRect::PlaceWithChildren() {
    // The parent goes first because the children read its rect. A child without a `UiRect` ends
    // the walk on its branch.
    Place();
    const SceneObject& object = *Host();
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (const Ref<UiRect> child = object.ChildAt(i)->FindComponent<UiRect>()) child->PlaceWithChildren();
}

Rect UiRect::LocalRect() const {
    // The origin lies at the pivot: a width of 100 with pivot 0.5 runs from -50 to 50.
    const Vector2 full = Size(), min = -full * anchor.pivot;
    return {min.x, min.y, full.x, full.y};
}

std::array<Vector3, 4> UiRect::WorldCorners() const {
    const Rect rect = LocalRect();
    const auto corner = [&](float x, float y) { return GetTransform()->TransformPoint({x, y, 0}); };
    const Vector2 min = rect.Min(), max = rect.Max();
    // Bottom left, top left, top right, bottom right, as seen in the rect's own space.
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

// For a rotated rect this is the upright box around its corners, which is larger than the rect.
Rect UiRect::ScreenRect() const {
    Vector2 min(Infinity), max(-Infinity);
    for (const Vector3& corner : WorldCorners()) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return Rect::FromMinMax(min, max);
}

// Solved in the plane, so that a depth or a flattened z scale does not matter.
Vector2 UiRect::ScreenToLocal(Vector2 point) const {
    const Matrix4& toWorld = GetTransform()->LocalToWorld();
    // Undoes the translation, then the rotation and scale. The x and y scales must not be 0, or
    // the matrix has no inverse.
    return glm::inverse(glm::mat2(toWorld)) * (point - Vector2(toWorld[3]));
}

Ref<UiRect> UiElement::GetRect() const {
    // Found on first use and then kept; it adds a `UiRect` to an object that has none.
    if (!rect) rect = UiRect::Of(Host());
    return rect;
}

} // namespace Torvane
