#pragma once

#include "engine/maths/Color.h"
#include "vfx/materials/RendererList.h"
#include "vfx/outline/OutlineBase.h"

#include <string>

namespace Torvane {

// Has the cameras' outline effects draw a line around its object's renderer. It starts switched off.
class Outline : public OutlineBase {
public:
    void Describe(Fields& f) override;
    void SetOutline(bool turnOn) override;

    Ref<Renderer> GetRenderer() const { return renderer; }

private:
    void WhenCreated() override;
    void WhenStarted() override { SetOutline(false); }
    void WhenDestroyed() override { SetOutline(false); }

    int color = 0; // which of the effect's three
    bool eraseRenderer = false;
    Ref<Renderer> renderer;
    bool isEnabled = true;
};

// An outline that takes no renderer, and so draws nothing. Its fields describe an extruded one.
class ExtrusionOutline : public Outline {
public:
    void Describe(Fields& f) override;

private:
    void WhenCreated() override {}

    std::string colorName, widthName;
    Color color;
    float width = 0;
    RendererList renderers;
};

} // namespace Torvane
