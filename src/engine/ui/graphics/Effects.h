#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

namespace Torvane {

// Cuts everything below its object off at the edges of its rect.
class UiClip : public Component {};

// Shows everything below its object only where the object's graphic is opaque.
class UiMask : public Component {
public:
    bool showsGraphic = false;

    void Describe(Fields& f) override;
};

// Draws a coloured edge around its object's graphic.
class UiOutline : public Component {
public:
    Color color = Colors::Black;
    float width = 3;

    void Describe(Fields& f) override;
};

// Multiplies the alpha of every graphic on and below its object.
class UiOpacity : public Component {
public:
    float alpha = 1;

    void Describe(Fields& f) override;
};

} // namespace Torvane
