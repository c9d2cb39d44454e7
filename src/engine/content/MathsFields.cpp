/*
 * Reads the maths types from their short written forms. Each reader looks at the kind or length of
 * the value to tell the forms apart, then hands the parts to the general field readers through
 * ReadAs, so errors inside a list name the exact item.
 */
#include "engine/content/MathsFields.h"

#include "engine/maths/Bounds.h"
#include "engine/maths/Color.h"
#include "engine/maths/Curve.h"
#include "engine/maths/Gradient.h"
#include "engine/maths/Rect.h"

#include <algorithm>

namespace Torvane {
namespace {

template <class T> T ReadAs(const FieldSource& source) {
    T value{};
    ReadField(value, source);
    return value;
}

float SlopeBetween(const CurveKey& from, const CurveKey& to) {
    // Keys at the same time get a flat slope instead of a division by zero.
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

} // namespace

void FieldType<Quaternion>::Read(Quaternion& value, const FieldSource& source) {
    if (source.ItemCount() == 4) {
        const auto v = ReadAs<Vector4>(source);
        // Content writes w last, but the constructor takes it first.
        value = Quaternion(v.w, v.x, v.y, v.z);
    } else {
        value = Euler(ReadAs<Vector3>(source));
    }
}

void FieldType<Color>::Read(Color& value, const FieldSource& source) {
    if (source.Value().IsList()) {
        // Three components get an alpha of 1; any length other than 3 or 4 fails in the Vector4
        // reader.
        const Vector4 v = source.ItemCount() == 3 ? Vector4(ReadAs<Vector3>(source), 1) : ReadAs<Vector4>(source);
        value = {v.r, v.g, v.b, v.a};
        return;
    }
    const std::optional<Color> parsed = ParseColor(source.Text());
    if (!parsed) source.Fail("expected a colour such as \"#F2C14E\"");
    value = *parsed;
}

void FieldType<Rect>::Read(Rect& value, const FieldSource& source) {
    const auto v = ReadAs<std::array<float, 4>>(source);
    value = {v[0], v[1], v[2], v[3]};
}

void FieldType<Bounds>::Read(Bounds& value, const FieldSource& source) {
    // A local wrapper supplies the Describe that Fields::Read needs, and its reference makes the
    // values land directly in the caller's bounds.
    struct Form {
        Bounds& bounds;
        void Describe(Fields& f) {
            f("center", bounds.center);
            f("size", bounds.size);
        }
    } form{value};
    Fields::Read(form, source);
}

void FieldType<Curve>::Read(Curve& value, const FieldSource& source) {
    if (source.Value().IsNumber()) {
        value = Curve::Constant(float(source.Number()));
        return;
    }
    const auto rows = ReadAs<std::vector<std::vector<float>>>(source);
    std::vector<CurveKey> keys;
    for (const std::vector<float>& row : rows) {
        // Each earlier row has added one key, so keys.size() is the index of the current row.
        if (row.size() != 2 && row.size() != 4) source.Item(keys.size()).Fail("expected a list of 2 or 4");
        keys.push_back(row.size() == 4 ? CurveKey{row[0], row[1], row[2], row[3]} : CurveKey{row[0], row[1]});
    }
    if (!std::ranges::is_sorted(keys, {}, &CurveKey::time)) source.Fail("expected keys in order of time");
    // Only rows of 2 get computed tangents. For [0, 0] and [2, 4] the slope is 2, set as the first
    // key's out and the second's in. The outer sides of the first and last key have no neighbour
    // and are left alone.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (rows[i - 1].size() == 2) keys[i - 1].outTangent = SlopeBetween(keys[i - 1], keys[i]);
        if (rows[i].size() == 2) keys[i].inTangent = SlopeBetween(keys[i - 1], keys[i]);
    }
    value.keys = std::move(keys);
}

void FieldType<Gradient>::Read(Gradient& value, const FieldSource& source) {
    // A list that begins with a number is a single colour, as a list of keys begins with a list.
    // An empty list passes on and leaves no keys.
    if (source.Value().IsText() || (source.ItemCount() > 0 && source.Item(0).Value().IsNumber())) {
        value.keys = {{0, ReadAs<Color>(source)}};
        return;
    }
    value.keys.clear();
    for (size_t i = 0; i < source.ItemCount(); ++i) {
        const FieldSource key = source.Item(i);
        if (key.ItemCount() != 2) key.Fail("expected [time, colour]");
        value.keys.push_back({ReadAs<float>(key.Item(0)), ReadAs<Color>(key.Item(1))});
    }
    // Equal times pass this check, so two keys may share one.
    if (!std::ranges::is_sorted(value.keys, {}, &GradientKey::time)) source.Fail("expected keys in order of time");
}

} // namespace Torvane
