/*
 * Keeps the list of names that a type's Describe gives, to find unknown keys when reading and to
 * pair members when copying.
 */
#include "engine/content/Fields.h"

#include <algorithm>
#include <stdexcept>

namespace Torvane {

Fields::Fields(const FieldSource& source) : source(&source) {
    if (!source.IsAbsent()) source.Members();
}

FieldSource Fields::Take(const char* name) {
    // Absent fields are recorded too, since RefuseUnknownKeys compares the record with this list.
    named.push_back({name, nullptr});
    return source->Member(name);
}

const void* Fields::Original(const char* name) {
    // Members are paired by position, so Describe must name the same fields in the same order on
    // both objects.
    if (copied == named.size() || named[copied].name != name)
        throw std::logic_error(std::string("Describe names other fields for the copy than for the original: ") + name);
    return named[copied++].member;
}

void Fields::RefuseUnknownKeys() const {
    if (source->IsAbsent()) return;
    for (const Data::Member& member : source->Members()) {
        if (member.key == "$type" || member.key == "$group") continue;
        if (std::ranges::find(named, member.key, &Named::name) == named.end())
            source->Member(member.key).Fail("unknown field");
    }
}

} // namespace Torvane
