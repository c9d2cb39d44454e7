/*
 * Sizes and places rects in two passes. `HandDownSizes` runs from parents to children, so a stack
 * or grid can divide room that is already settled; `Arrange` runs from children to parents, so a
 * layout that fits its content measures finished children. Both passes take their children from
 * `Items`, and `PlaceBlock` aligns the children as one block inside the padding.
 */
#include "engine/ui/layout/Layouts.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/graphics/Label.h"

namespace Torvane {
namespace {

float GrowthOf(const UiRect& rect) {
    const Ref<LayoutItem> item = rect.FindComponent<LayoutItem>();
    return item ? item->grow : 0;
}

// A child that held on to its parent's edges would change size with it.
void ResizeFreely(UiRect& rect, Vector2 size) {
    // Anchors come first: while they are apart, `SetSize` would store the size less the parent's
    // share.
    rect.SetAnchors(Vector2(0.5f), Vector2(0.5f));
    rect.SetSize(size);
}

} // namespace

REGISTER(LabelFit);
REGISTER(LayoutItem);
REGISTER(HorizontalLayout);
REGISTER(VerticalLayout);
REGISTER(GridLayout);

void Layout::WhenEnabled() {
    // Makes sure that the object has a rect before the layout is registered.
    GetRect();
    UiSystem::Current().Add(Ref(this));
}

void Layout::WhenDisabled() { UiSystem::Current().Remove(Ref(this)); }

void LabelFit::OnValidate() { label = FindComponent<Label>(); }

// Needs a `Label` on the same object, found in `OnValidate`. The dimension that is not set here is
// left as it was.
void LabelFit::Arrange() {
    if (label->wrap)
        GetRect()->SetHeight(label->PreferredSize().y);
    else
        GetRect()->SetWidth(label->PreferredSize().x);
}

void LayoutItem::Describe(Fields& f) {
    f("ignored", ignored);
    f("grow", grow);
}

void ChildLayout::Describe(Fields& f) {
    f("padding", padding);
    f("align", align);
    f("fitWidth", fitWidth);
    f("fitHeight", fitHeight);
}

std::vector<Ref<UiRect>> ChildLayout::Items() const {
    std::vector<Ref<UiRect>> items;
    for (const Ref<SceneObject>& child : Host()->Children()) {
        const Ref<UiRect> rect = child->FindComponent<UiRect>();
        const Ref<LayoutItem> item = child->FindComponent<LayoutItem>();
        // Asks for the child's own active flag, so the result does not depend on whether the
        // objects above are active.
        if (rect && child->IsActiveSelf() && !(item && item->ignored)) items.push_back(rect);
    }
    return items;
}

Rect ChildLayout::PlaceBlock(Vector2 size) {
    // Fitting precedes `Inner`, which reads the rect's new size.
    if (fitWidth) GetRect()->SetWidth(size.x + padding.Total().x);
    if (fitHeight) GetRect()->SetHeight(size.y + padding.Total().y);
    const Rect inner = Inner();
    // The alignment's share of the leftover room goes before the block: 120 in a room of 200 at
    // 0.5 starts 40 in. A block larger than the room sticks out.
    const Vector2 min = inner.Min() + (inner.Size() - size) * ShareOf(align);
    return {min.x, min.y, size.x, size.y};
}

void StackLayout::Describe(Fields& f) {
    ChildLayout::Describe(f);
    f("spacing", spacing);
    f("stretch", stretch);
}

void StackLayout::HandDownSizes() {
    const std::vector<Ref<UiRect>> items = Items();
    const Vector2 room = Inner().Size();
    // One spacing is added up front because each child subtracts one, though n children have only
    // n - 1 gaps. A room of 300 with spacing 10, fixed children of 50 and 70 and one that grows
    // leaves 310 - 60 - 80 - 10 = 160.
    float spare = room[axis] + spacing, growth = 0;
    for (const Ref<UiRect>& item : items) {
        growth += GrowthOf(*item);
        spare -= spacing + (GrowthOf(*item) > 0 ? 0 : item->Size()[axis]);
    }
    for (const Ref<UiRect>& item : items) {
        Vector2 size = item->Size();
        if (stretch) size[1 - axis] = room[1 - axis];
        // Divides the spare length by weight: 160 between growths of 1 and 3 gives 40 and 120.
        // Growing children shrink to 0 when the fixed ones already fill the room.
        if (GrowthOf(*item) > 0) size[axis] = std::max(spare, 0.f) * GrowthOf(*item) / growth;
        ResizeFreely(*item, size);
    }
}

void StackLayout::Arrange() {
    const std::vector<Ref<UiRect>> items = Items();
    Vector2 total;
    for (const Ref<UiRect>& item : items) {
        total[axis] += item->Size()[axis] + (item == items.front() ? 0 : spacing);
        total[1 - axis] = std::max(total[1 - axis], item->Size()[1 - axis]);
    }
    const Rect block = PlaceBlock(total);
    float offset = 0;
    for (const Ref<UiRect>& item : items) {
        const Vector2 size = item->Size();
        Vector2 min = block.Min() + (block.Size() - size) * ShareOf(align);
        // Overrides the alignment along the axis. Since y points up, a vertical stack counts down
        // from the top: with the top at 100 and spacing 10, heights of 30 and 20 start at y 70 and
        // 40.
        min[axis] = axis == 0 ? block.x + offset : block.Max().y - offset - size.y;
        item->PlaceAt({min.x, min.y, size.x, size.y});
        offset += size[axis] + spacing;
    }
}

void GridLayout::Describe(Fields& f) {
    ChildLayout::Describe(f);
    f("cellSize", cellSize);
    f("spacing", spacing);
    f("columns", columns);
}

void GridLayout::HandDownSizes() {
    for (const Ref<UiRect>& item : Items()) ResizeFreely(*item, cellSize);
}

void GridLayout::Arrange() {
    const std::vector<Ref<UiRect>> items = Items();
    const int count = int(items.size());
    const Vector2 pitch = cellSize + spacing;
    // The last column needs no spacing after it, hence the added one; the 0.01 keeps rounding from
    // losing a column that just fits. A width of 320 with cells of 100 and spacing 10 gives 330.01
    // / 110, so 3. Without fixed columns, the pitch must not be 0.
    const int perRow = columns > 0 ? columns : std::max(1, FloorToInt((Inner().width + spacing.x + 0.01f) / pitch.x));
    // Rows are rounded up: 7 children at 3 per row make (7 + 2) / 3 = 3.
    const Vector2 cells(std::min(perRow, count), (count + perRow - 1) / perRow);
    // Without children the product is 0, and the lower bound stops the spacing from making the
    // size negative.
    const Rect block = PlaceBlock(glm::max(cells * pitch - spacing, Vector2()));
    for (int i = 0; i < count; ++i) {
        const Vector2 offset = Vector2(i % perRow, i / perRow) * pitch;
        items[i]->PlaceAt({block.x + offset.x, block.Max().y - offset.y - cellSize.y, cellSize.x, cellSize.y});
    }
}

} // namespace Torvane
