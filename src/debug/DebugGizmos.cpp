/*
 * Breaks wire shapes into single lines and draws them when the camera has rendered. The static
 * shape functions all end in DrawLine, which hands each line to the one instance, or logs a
 * warning and drops it when there is none. Queue gathers the lines of a frame; DrawQueuedLines,
 * called by the camera's Rendered event, draws them and empties the list.
 */
#include "debug/DebugGizmos.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Time.h"

namespace Torvane {

namespace {

constexpr int CircleStepDegrees = 4, SphereStepDegrees = 10, CapArcSteps = 25;

// Three perpendicular vectors of one length.
struct GizmoAxes {
    Vector3 up, forward, right;

    // Halfway between `up` and its opposite lies a vector at right angles to it, and the cross
    // product gives the third. Members initialise in the order of their declaration, so `up` must
    // stay declared before `forward`, and both before `right`.
    GizmoAxes(Vector3 direction, float radius)
        : up(Normalized(direction) * radius), forward(Slerp(up, -up, 0.5f)),
          right(Normalized(Cross(up, forward)) * radius) {}
};

// The point at an angle on the circle through `atZero` (0 degrees) and `atQuarter` (90 degrees).
// The two must be perpendicular and equally long, or the curve is no circle.
Vector3 PointAround(Vector3 centre, Vector3 atZero, Vector3 atQuarter, float degrees) {
    return centre + atZero * std::cos(glm::radians(degrees)) + atQuarter * std::sin(glm::radians(degrees));
}

} // namespace

REGISTER(DebugGizmos);

void DebugGizmos::WhenCreated() {
    if (instance) {
        Log::Warning("DebugGizmos second instance founded! Destoying!");
        return DestroyComponent();
    }
    instance = this;
    FindComponent<Camera>()->Rendered.Add(this, &DebugGizmos::DrawQueuedLines);
}

void DebugGizmos::Queue(const LineInfo& line) {
    // Lines are left over only where frames are not drawn, and must not pile up there.
    if (std::exchange(queuedInFrame, Time::FrameCount()) != Time::FrameCount()) lineToRender.clear();
    lineToRender.push_back(line);
}

void DebugGizmos::DrawQueuedLines() {
    const Ref<Camera> camera = FindComponent<Camera>();
    for (const LineInfo& line : lineToRender) camera->DrawLine({line.start, line.end, line.color, line.depthTest});
    lineToRender.clear();
}

void DebugGizmos::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    if (!instance) return Log::Warning("Can't draw gizmos! DebugGizmos component on main camera not found!");
    instance->Queue({start, end, color, duration, depthTest});
}

void DebugGizmos::DrawBounds(const Bounds& bounds, Color color, float duration, bool depthTest) {
    DrawBox(bounds.center, bounds.Extents(), {}, color, duration, depthTest);
}

void DebugGizmos::DrawBox(Vector3 center, Vector3 halfSize, Quaternion orientation, Color color, float duration,
                          bool depthTest) {
    // Bits 0, 1 and 2 choose the side on x, y and z, with 0 becoming -1 and 1 becoming +1: corner
    // 5, binary 101, lies at (+, -, +) of the half size.
    const auto corner = [&](int bits) {
        return center + orientation * (halfSize * (Vector3(bits & 1, bits >> 1 & 1, bits >> 2) * 2.f - 1.f));
    };
    // An edge joins two corners that differ in one bit. Starting where that bit is 0 draws each of
    // the 12 edges once.
    for (int from = 0; from < 8; ++from)
        for (int axis : {1, 2, 4})
            if (!(from & axis)) DrawLine(corner(from), corner(from | axis), color, duration, depthTest);
}

void DebugGizmos::DrawCircle(Vector3 position, Vector3 up, Color color, float radius, float duration, bool depthTest) {
    if (color == Colors::Clear) color = Colors::White;
    const GizmoAxes axes(up, radius);
    Vector3 previous = position + axes.right;
    for (int degrees = 0; degrees <= 360; degrees += CircleStepDegrees) {
        const Vector3 next = PointAround(position, axes.right, axes.forward, float(degrees));
        DrawLine(std::exchange(previous, next), next, color, duration, depthTest);
    }
}

void DebugGizmos::DrawWireSphere(Vector3 position, Color color, float radius, float duration, bool depthTest) {
    const Vector3 x(radius, 0, 0), y(0, radius, 0), z(0, 0, radius);
    for (int degrees = SphereStepDegrees; degrees <= 360; degrees += SphereStepDegrees) {
        for (const auto& [atZero, atQuarter] : {std::pair(z, y), {x, z}, {x, y}}) {
            DrawLine(PointAround(position, atZero, atQuarter, float(degrees - SphereStepDegrees)),
                     PointAround(position, atZero, atQuarter, float(degrees)), color, duration, depthTest);
        }
    }
}

void DebugGizmos::DrawCapsule(Vector3 start, Vector3 end, Color color, float radius, float duration, bool depthTest) {
    const GizmoAxes axes(end - start, radius);
    const Vector3 middle = (start + end) / 2.f;
    // Leads from the middle to the centre of a cap: ends 4 apart with radius 1 give 4 / 2 - 1 = 1,
    // so the tips of the caps fall on `start` and `end`. For ends closer than two radii it is 0,
    // and the shape becomes a sphere that reaches past them.
    const Vector3 toRing = Normalized(end - start) * std::max(0.f, Distance(start, end) / 2 - radius);
    const Vector3 sides[] = {axes.right, -axes.right, axes.forward, -axes.forward};

    DrawCircle(middle - toRing, axes.up, color, radius, duration, depthTest);
    DrawCircle(middle + toRing, -axes.up, color, radius, duration, depthTest);
    for (Vector3 side : sides) DrawLine(middle - toRing + side, middle + toRing + side, color, duration, depthTest);
    for (int step = 1; step <= CapArcSteps; ++step) {
        for (float sign : {-1.f, 1.f}) {
            for (Vector3 side : sides) {
                // A quarter arc from the ring, at step 0, to the tip of the cap, at step 25;
                // `sign` points it outwards at either end.
                const auto point = [&](int i) {
                    return PointAround(middle + toRing * sign, side, axes.up * sign, 90.f * float(i) / CapArcSteps);
                };
                DrawLine(point(step), point(step - 1), color, duration, depthTest);
            }
        }
    }
}

} // namespace Torvane
