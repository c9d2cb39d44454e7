#pragma once

#include <vector>

namespace Torvane {

// Tangents are slopes. An infinite one holds the value until the next key.
struct CurveKey {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    bool operator==(const CurveKey&) const = default;
};

// A Hermite curve through keys in order of time. It is flat beyond its ends, and 0 without keys.
struct Curve {
    std::vector<CurveKey> keys;

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    bool operator==(const Curve&) const = default;
};

} // namespace Torvane
