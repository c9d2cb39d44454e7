#pragma once

#include "engine/ui/layout/UiRect.h"

#include <vector>

namespace Torvane {

class Label;

// Sizes or places rects once in each frame, after `LateUpdate`.
class Layout : public UiElement {
public:
    // Runs on parents before their children.
    virtual void HandDownSizes() {}
    // Runs on children before their parents.
    virtual void Arrange() = 0;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

// Gives its object's rect the size of its label's text: the height if that wraps, and else the width.
class LabelFit : public Layout {
public:
    void OnValidate() override;
    void Arrange() override;

private:
    Ref<Label> label;
};

// Tells the layout above how to treat this child.
class LayoutItem : public Component {
public:
    bool ignored = false;
    float grow = 0; // if above 0, its share of the length that the other children of a stack leave

    void Describe(Fields& f) override;
};

// Places its active children, which keep their own sizes unless it is told otherwise.
class ChildLayout : public Layout {
public:
    Insets padding;
    Alignment align = Alignment::TopLeft;
    bool fitWidth = false, fitHeight = false; // takes the size of what it holds

    void Describe(Fields& f) override;

protected:
    std::vector<Ref<UiRect>> Items() const;
    Rect Inner() const { return padding.Shrink(GetRect()->LocalRect()); }
    // Fits its own rect to a block of that size and gives the block's place.
    Rect PlaceBlock(Vector2 size);
};

// One child after the other along an axis.
class StackLayout : public ChildLayout {
public:
    float spacing = 0;
    bool stretch = false; // the children span its whole breadth

    void Describe(Fields& f) override;
    void HandDownSizes() override;
    void Arrange() override;

protected:
    explicit StackLayout(int axis) : axis(axis) {}

private:
    const int axis;
};

// From left to right.
class HorizontalLayout : public StackLayout {
public:
    HorizontalLayout() : StackLayout(0) {}
};

// From top to bottom.
class VerticalLayout : public StackLayout {
public:
    VerticalLayout() : StackLayout(1) {}
};

// Rows of equal cells.
class GridLayout : public ChildLayout {
public:
    Vector2 cellSize{100}, spacing;
    int columns = 0; // with 0, as many as fit

    void Describe(Fields& f) override;
    void HandDownSizes() override;
    void Arrange() override;
};

} // namespace Torvane
