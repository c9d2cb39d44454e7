#pragma once

#include "engine/maths/Vector.h"
#include <cmath>
#include <span>

// Rounding to so many decimal places, halves to even.
namespace Torvane::NetworkApi::RoundUtilities {

inline float Round(float target, int digits) {
    const double scale = std::pow(10.0, digits);
    return float(std::nearbyint(target * scale) / scale);
}

// Of a vector or a rotation.
template <class Components>
    requires requires { Components::length(); }
Components Round(Components target, int digits) {
    for (int i = 0; i < Components::length(); ++i) target[i] = Round(target[i], digits);
    return target;
}

inline void Round(std::span<float> targets, int digits) {
    for (float& target : targets) target = Round(target, digits);
}

} // namespace Torvane::NetworkApi::RoundUtilities
