#pragma once

#include "engine/maths/Curve.h"
#include "engine/maths/Gradient.h"
#include "engine/render/components/Renderer.h"

#include <deque>
#include <vector>

namespace Torvane {

// A band along points that turns its face to the camera. The picture's x runs along it.
class RibbonRenderer : public Renderer {
public:
    float width = 0.1f;
    // Both from the first point, at 0, to the last, at 1.
    Curve widthCurve = Curve::Constant(1);
    Gradient colors;

    RibbonRenderer() { castShadows = ShadowCasting::Off; }
    void Describe(Fields& f) override;
    void OnValidate() override;
    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

protected:
    virtual std::vector<Vector3> WorldPoints() const = 0;
};

// A ribbon through given points.
class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vector3> points;
    bool worldSpace = true;

    void Describe(Fields& f) override;

private:
    std::vector<Vector3> WorldPoints() const override;
};

// A ribbon from its object back along the way that it came. Disabling it clears it.
class TrailRenderer : public RibbonRenderer {
public:
    float lifetime = 0.5f;
    float pointSpacing = 0.3f;
    bool emitting = true;

    void Describe(Fields& f) override;
    void Clear() { marks.clear(); }

private:
    struct Mark {
        Vector3 position;
        float time;
    };

    void WhenDisabled() override;
    void LateUpdate() override;
    std::vector<Vector3> WorldPoints() const override;

    std::deque<Mark> marks; // newest first
};

} // namespace Torvane
