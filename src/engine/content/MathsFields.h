// How content writes the maths types. Comes with Fields.h.
#pragma once

#include "engine/content/Fields.h"
#include "engine/maths/Vector.h"

namespace Torvane {

struct Bounds;
struct Color;
struct Curve;
struct Gradient;
struct Rect;

// [x, y, z], or one number for all.
template <glm::length_t Size, class T> struct FieldType<glm::vec<Size, T>> {
    static void Read(glm::vec<Size, T>& value, const FieldSource& source) {
        const bool uniform = source.Value().IsNumber();
        if (!uniform && source.ItemCount() != Size) source.Fail("expected a list of " + std::to_string(Size));
        for (glm::length_t i = 0; i < Size; ++i) ReadField(value[i], uniform ? source : source.Item(size_t(i)));
    }
};

// Euler degrees [x, y, z], or the components [x, y, z, w].
template <> struct FieldType<Quaternion> {
    static void Read(Quaternion& value, const FieldSource& source);
};

// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
template <> struct FieldType<Color> {
    static void Read(Color& value, const FieldSource& source);
};

// [x, y, width, height].
template <> struct FieldType<Rect> {
    static void Read(Rect& value, const FieldSource& source);
};

// {"center": ..., "size": ...}.
template <> struct FieldType<Bounds> {
    static void Read(Bounds& value, const FieldSource& source);
};

// A constant, or a list of keys: [time, value] runs straight to its neighbours, [time, value, in, out] has tangents.
template <> struct FieldType<Curve> {
    static void Read(Curve& value, const FieldSource& source);
};

// One colour, or a list of [time, colour].
template <> struct FieldType<Gradient> {
    static void Read(Gradient& value, const FieldSource& source);
};

} // namespace Torvane
