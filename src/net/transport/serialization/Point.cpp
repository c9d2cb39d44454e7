/*
 * Provides distance, text and overlap helpers for the network library's points.
 */
#include "net/transport/serialization/Point.h"

#include "engine/core/Format.h"

#include <cmath>

namespace Torvane::NetworkLib {

double Point2::Distance(Point2 other) const { return std::hypot(double(x) - other.x, double(y) - other.y); }

std::string Point2::ToString() const { return FormatText("({0:F2}, {1:F2})", x, y); }

std::string Point3::ToString() const { return FormatText("({0:F2}, {1:F2}, {2:F2})", x, y, z); }

uint8_t MathUtils::FloorToByte(float value) {
    // Not a number counts as nothing: 0, the least the byte holds. The infinities clamp like any other value.
    if (std::isnan(value)) return 0;
    // After the clamp nothing is negative, so the cast's cutting off of the fraction is rounding
    // down: 254.9 gives 254 and -3 gives 0.
    return uint8_t(Clamp(value, 0.f, 255.f));
}

bool MathUtils::IsRectIntersectCircle(Point2 rectCenter, Point2 rectHalfSize, Point2 circleCenter, float circleRadius) {
    const Point2 apart{std::abs(circleCenter.x - rectCenter.x), std::abs(circleCenter.y - rectCenter.y)};
    if (apart.x > rectHalfSize.x + circleRadius || apart.y > rectHalfSize.y + circleRadius) return false;
    if (apart.x <= rectHalfSize.x || apart.y <= rectHalfSize.y) return true;
    // Only the corner region is left. With half sizes 2 and 1 and radius 1, a centre 2.8 and 1.8
    // away passes the tests above, yet 0.64 + 0.64 exceeds 1, so there is no overlap.
    const Point2 fromCorner = apart - rectHalfSize;
    return fromCorner.x * fromCorner.x + fromCorner.y * fromCorner.y <= circleRadius * circleRadius;
}

} // namespace Torvane::NetworkLib
