#pragma once

#include <cstdint>
#include <string>

namespace Torvane::NetworkLib {

struct Point2 {
    float x = 0, y = 0;

    Point2 operator+(Point2 other) const { return {x + other.x, y + other.y}; }
    Point2 operator-(Point2 other) const { return {x - other.x, y - other.y}; }
    bool operator==(const Point2&) const = default;

    double Distance(Point2 other) const;
    std::string ToString() const;
};

// The network library's position: twelve bytes on the wire.
struct Point3 {
    float x = 0, y = 0, z = 0;

    bool operator==(const Point3&) const = default;

    Point2 ToPoint2XZ() const { return {x, z}; }
    std::string ToString() const;
};

namespace MathUtils {

template <class T> constexpr T Clamp(T value, T min, T max) { return value < min ? min : value > max ? max : value; }

// Clamps to 0..255 and rounds down; not a number gives 0.
uint8_t FloorToByte(float value);

// A circle that only touches the rectangle counts as overlapping.
bool IsRectIntersectCircle(Point2 rectCenter, Point2 rectHalfSize, Point2 circleCenter, float circleRadius);

} // namespace MathUtils
} // namespace Torvane::NetworkLib
