#pragma once

#include "engine/content/Fields.h"
#include "engine/maths/Vector.h"
#include "engine/scene/LayerMask.h"

namespace Torvane {

// One physics layer, which content gives by name or number.
struct LayerField {
    int layerValue = 0;

    void ReadField(const FieldSource& source) {
        if (!source.IsAbsent()) layerValue = ReadLayer(source);
    }
};

struct TransformBaseInfo {
    Vector3 position, eulerAngles, scale{1};

    void Describe(Fields& f) {
        f("position", position);
        f("eulerAngles", eulerAngles);
        f("scale", scale);
    }
};

// A vector in the form that `JsonSerializer` stores.
struct Vector3NetData {
    float x = 0, y = 0, z = 0;

    Vector3 ToVector3() const { return {x, y, z}; }
    Data ToData() const { return Data::Record{{"x", x}, {"y", y}, {"z", z}}; }
    static Vector3NetData FromData(const Data& data) {
        return {float(data.At("x").AsNumber()), float(data.At("y").AsNumber()), float(data.At("z").AsNumber())};
    }
};

inline Vector3NetData ToNetData(Vector3 v) { return {v.x, v.y, v.z}; }

namespace FieldsParser {

// Sets the described fields that the record names, and passes over its other keys. Throws `ContentError`.
template <Describable T> void Parse(const Data& serializedFieds, T& outputObject) {
    Data known = Data::Record();
    for (const std::string_view name : Fields::NamesOf(outputObject))
        if (const Data* value = serializedFieds.Find(name)) known[name] = *value;
    ReadData(outputObject, known, "fields");
}

} // namespace FieldsParser

} // namespace Torvane
