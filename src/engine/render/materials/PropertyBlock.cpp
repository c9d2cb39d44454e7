/*
 * Stores property values as a plain list with one entry for each id, searched from the front.
 * Floats, colours and textures all end up in Set with a Vector4, so the getters share one look-up.
 * Reading from content picks the setter by the form of the value.
 */
#include "engine/render/materials/PropertyBlock.h"

#include "engine/content/Fields.h"
#include "engine/render/materials/Texture.h"

#include <algorithm>

namespace Torvane {

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Vector4 PropertyBlock::GetVector(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->value : Vector4();
}

// The pointer is good until the next Set or Clear, since adding an entry may move the list.
const PropertyBlock::Entry* PropertyBlock::Find(PropertyId id) const {
    const auto entry = std::ranges::find(entries, id, &Entry::id);
    return entry == entries.end() ? nullptr : &*entry;
}

void PropertyBlock::Set(const Entry& entry) {
    // An old entry is overwritten where it stands, so setting it again keeps the order that
    // HasSameValues compares.
    const auto old = std::ranges::find(entries, entry.id, &Entry::id);
    (old == entries.end() ? entries.emplace_back() : *old) = entry;
}

void FieldType<PropertyBlock>::Read(PropertyBlock& block, const FieldSource& source) {
    for (const Data::Member& member : source.Members()) {
        const FieldSource value = source.Member(member.key);
        if (value.Value().IsNumber()) {
            block.SetFloat(member.key, float(value.Number()));
        } else if (!value.Value().IsList() && value.Text().starts_with('@')) {
            block.SetTexture(member.key, value.Resolve(Wanted::Of<Texture>()).As<Texture>());
        } else {
            // A list, or text without '@', is read as a colour, so vectors arrive here too.
            Color color;
            ReadField(color, value);
            block.SetColor(member.key, color);
        }
    }
}

} // namespace Torvane
