/*
 * Turns a path of points into a flat band of quads that faces the camera. Submit and WorldBounds
 * both ask the subclass for its WorldPoints: a line gives the points it was set, a trail the marks
 * that LateUpdate drops behind its object. The band is built anew in each Submit, because its
 * sideways direction depends on where the camera stands.
 */
#include "engine/render/components/LineRenderer.h"

#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/scene/Time.h"

namespace Torvane {

REGISTER(LineRenderer);
REGISTER(TrailRenderer);

void RibbonRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("width", width);
    f("widthCurve", widthCurve);
    f("colors", colors);
}

void RibbonRenderer::OnValidate() { DefaultMaterialTo("materials/blended"); }

Bounds RibbonRenderer::WorldBounds() const {
    const std::vector<Vector3> points = WorldPoints();
    Bounds bounds{points.empty() ? GetTransform()->Position() : points.front(), {}};
    for (Vector3 point : points) bounds.Include(point);
    // The points are the middle of the band, and half the width lies on either side of them.
    bounds.size += width;
    return bounds;
}

void RibbonRenderer::Submit(DrawQueue& queue) {
    const std::vector<Vector3> points = WorldPoints();
    float length = 0, covered = 0;
    for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
    // This also ends the work for an empty path or a single point, and keeps the division by
    // length below from being by zero.
    if (length < TinyLength) return;

    std::vector<WorldVertex> corners;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 before = points[i > 0 ? i - 1 : i], after = points[std::min(i + 1, points.size() - 1)];
        covered += Distance(before, points[i]);
        // With gaps of 1 and 3 between three points, the middle one lies at 0.25, so width and
        // colour follow distance and not the count of points.
        const float along = covered / length;
        // At right angles to both the path and the line of sight, so that the camera sees the full
        // width.
        const Vector3 side = Normalized(Cross(after - before, points[i] - queue.CameraView().position)) *
                             (width * widthCurve.Evaluate(along) / 2);
        const auto color = ToBytes(colors.Evaluate(along));
        const WorldVertex left{points[i] - side, {along, 0}, color}, right{points[i] + side, {along, 1}, color};
        // An inner point ends one quad and starts the next, so three points give eight corners,
        // each quad running left, right, right, left.
        if (i > 0) corners.insert(corners.end(), {right, left});
        if (i + 1 < points.size()) corners.insert(corners.end(), {left, right});
    }
    queue.AddCorners(corners);
}

void LineRenderer::Describe(Fields& f) {
    RibbonRenderer::Describe(f);
    f("points", points);
    f("worldSpace", worldSpace);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> placed = points;
    if (!worldSpace)
        for (Vector3& point : placed) point = GetTransform()->TransformPoint(point);
    return placed;
}

void TrailRenderer::Describe(Fields& f) {
    RibbonRenderer::Describe(f);
    f("lifetime", lifetime);
    f("pointSpacing", pointSpacing);
    f("emitting", emitting);
}

void TrailRenderer::WhenDisabled() {
    RibbonRenderer::WhenDisabled();
    Clear();
}

void TrailRenderer::LateUpdate() {
    while (!marks.empty() && Time::Now() - marks.back().time > lifetime) marks.pop_back();
    const Vector3 position = GetTransform()->Position();
    // Marks enter at the front, which leaves the oldest at the back, where the loop above stops at
    // the first that is still young enough.
    if (emitting && (marks.empty() || Distance(marks.front().position, position) >= pointSpacing))
        marks.push_front({position, Time::Now()});
}

std::vector<Vector3> TrailRenderer::WorldPoints() const {
    std::vector<Vector3> points;
    const Vector3 head = GetTransform()->Position();
    // Joins the band to the object between two marks. On top of the newest mark it would only add
    // a segment without length.
    if (emitting && !marks.empty() && !Approximately(head, marks.front().position)) points.push_back(head);
    for (const Mark& mark : marks) points.push_back(mark.position);
    return points;
}

} // namespace Torvane
