#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Color.h"
#include "engine/maths/Vector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

class FieldSource;
class Texture;
template <class T> struct FieldType;

// The name of a shader property, reduced to a number.
class PropertyId {
public:
    constexpr PropertyId() = default;
    constexpr PropertyId(std::string_view name) { *this = With(name); }
    constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    // The property whose name is this one's and then the suffix.
    constexpr PropertyId With(std::string_view suffix) const {
        PropertyId longer = *this;
        for (char letter : suffix) longer.hash = (longer.hash ^ uint8_t(letter)) * 0x100000001b3;
        return longer;
    }

    constexpr bool operator==(const PropertyId&) const = default;

private:
    uint64_t hash = 0xcbf29ce484222325;
};

inline constexpr PropertyId MainColorProperty = "_Color", MainTextureProperty = "_MainTex";

// Values for shader properties. Set on a renderer, they override those of its materials without copying them.
class PropertyBlock {
public:
    struct Entry {
        PropertyId id;
        Vector4 value; // of a texture, x is 1 if there is one
        Ref<Texture> texture;

        bool operator==(const Entry&) const = default;
    };

    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, Color color) { SetVector(id, ToVector(color)); }
    void SetVector(PropertyId id, Vector4 value) { Set({id, value, {}}); }
    void SetTexture(PropertyId id, Ref<Texture> texture) { Set({id, {texture ? 1 : 0, 0, 0, 0}, texture}); }
    void Clear() { entries.clear(); }

    // What is not set reads as zero, or as no texture.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const;
    const Entry* Find(PropertyId id) const;
    const std::vector<Entry>& Entries() const { return entries; }
    // The same values, set in the same order.
    bool HasSameValues(const PropertyBlock& other) const { return entries == other.entries; }

private:
    void Set(const Entry& entry);

    std::vector<Entry> entries;
};

// A record of numbers, colours, vectors and "@texture" references by property name.
template <> struct FieldType<PropertyBlock> {
    static void Read(PropertyBlock& block, const FieldSource& source);
};

} // namespace Torvane
