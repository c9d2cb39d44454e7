/*
 * Gives checked access to one value in a content file and turns the references in it into objects.
 * Member and Item make child fields that point back to their parent, and Fail walks that chain to
 * name the faulty field. The typed getters test the kind of value before they read it. Resolve
 * sends "@" references to the content store and other ones through ResolvePath, which starts from
 * the host object in the shared file scope.
 */
#include "engine/content/FieldSource.h"

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

#include <fmt/core.h>

namespace Torvane {
namespace {

// Looks below the object, then below each of its ancestors in turn.
Ref<SceneObject> NearestNamed(Ref<SceneObject> from, std::string_view name) {
    // The object itself is tried before its descendants, and only then its parent, so the match
    // under the closest ancestor wins.
    for (; from; from = from->Parent()) {
        if (from->Name() == name) return from;
        if (const Ref<SceneObject> found = from->Descendant(name)) return found;
    }
    return nullptr;
}

} // namespace

FieldSource::FieldSource(const Data& data, FileScope& scope, std::string_view group)
    : data(&data), scope(scope), group(group) {
    if (data.Find("$group")) this->group = Member("$group").Text();
}

// The group is inherited from the parent unless this value has its own. The parent is kept by
// pointer and must outlive this field.
FieldSource::FieldSource(const FieldSource& parent, const Data* data, std::string_view key, size_t index)
    : data(data), scope(parent.scope), group(parent.group), parent(&parent), key(key), index(index) {
    if (data && data->Find("$group")) group = Member("$group").Text();
}

const Data& FieldSource::Value() const {
    // Stands in for an absent field, so that kind checks and Member work without a null test. Once
    // a getter's check has passed, data is known to be set.
    static const Data none;
    return data ? *data : none;
}

// The field keeps only a view of the name, so the caller's string has to outlive it.
FieldSource FieldSource::Member(std::string_view name) const { return {*this, Value().Find(name), name, 0}; }

FieldSource FieldSource::Item(size_t at) const {
    // An index past the end gives an absent field that still knows its place; a value that is no
    // list fails in ItemCount.
    return {*this, at < ItemCount() ? &data->Items()[at] : nullptr, {}, at};
}

std::string FieldSource::Path() const {
    if (!parent) return "";
    const std::string above = parent->Path();
    // An empty key marks a list item, which gives paths such as "children.lid.points[2]".
    if (key.empty()) return fmt::format("{}[{}]", above, index);
    return above.empty() ? std::string(key) : fmt::format("{}.{}", above, key);
}

void FieldSource::Fail(const std::string& problem) const {
    throw ContentError(scope.fileName + ": " + (parent ? Path() + ": " : "") + problem);
}

bool FieldSource::Bool() const {
    if (!Value().IsBool()) Fail("expected true or false");
    return data->AsBool();
}

int64_t FieldSource::Integer(int64_t min, int64_t max) const {
    if (!Value().IsInteger()) Fail("expected a whole number");
    if (data->AsInteger() < min || data->AsInteger() > max) Fail(fmt::format("expected {} to {}", min, max));
    return data->AsInteger();
}

double FieldSource::Number() const {
    if (!Value().IsNumber()) Fail("expected a number");
    return data->AsNumber();
}

const std::string& FieldSource::Text() const {
    if (!Value().IsText()) Fail("expected a text");
    return data->AsText();
}

size_t FieldSource::ItemCount() const {
    if (!Value().IsList()) Fail("expected a list");
    return data->Items().size();
}

const Data::Record& FieldSource::Members() const {
    if (!Value().IsRecord()) Fail("expected a record");
    return data->Members();
}

int64_t FieldSource::Enumerator(const EnumTable& table) const {
    if (Value().IsList()) {
        int64_t flags = 0;
        // Each item goes through this method again, so an error names the item. Values 1 and 4
        // give 5, and an empty list gives 0.
        for (size_t i = 0; i < ItemCount(); ++i) flags |= Item(i).Enumerator(table);
        return flags;
    }
    if (const EnumTable::Entry* entry = Value().IsText() ? table.Find(Text()) : nullptr) return entry->value;
    std::string names;
    for (const EnumTable::Entry& entry : table.Entries()) names += (names.empty() ? "" : ", ") + entry.name;
    Fail("expected one of " + names);
}

std::unique_ptr<Described> FieldSource::Create(const Wanted& wanted, const std::type_info* fallback) const {
    const FieldSource type = Member("$type");
    // Without "$type" the fallback's class is used; with neither, Text fails on the "$type" field.
    const ClassInfo* info = type.IsAbsent() && fallback ? ClassInfo::Find(*fallback) : ClassInfo::Find(type.Text());
    if (!info) type.Fail("expected the name of a registered class");
    std::unique_ptr<Described> object = info->create();
    // OwnedFieldType casts the result to the wanted class without a check of its own, so a
    // mismatch must be stopped here.
    if (!wanted.matches(*object)) type.Fail(fmt::format("{} is no {}", info->name, TypeName(wanted.type)));
    return object;
}

Ref<SceneObject> FieldSource::ResolvePath(std::string_view path) const {
    // ReadData sets no host, so its files can refer to assets only.
    if (!scope.host) Fail("expected a reference that begins with @");
    Ref<SceneObject> found;
    if (path.starts_with('#')) {
        // In "#hinge/arm" the slash is at 6, so "hinge" is searched for and "/arm" goes to Child.
        // Without a slash, min turns npos into the length, which keeps the second substr in range
        // and leaves it empty.
        const size_t slash = std::min(path.find('/'), path.size());
        found = NearestNamed(scope.host, path.substr(1, slash - 1));
        if (found) found = found->Child(path.substr(slash));
    } else {
        found = scope.host->Child(path);
    }
    if (!found) Fail(fmt::format("there is no object \"{}\"", path));
    return found;
}

Ref<Object> FieldSource::Resolve(const Wanted& wanted) const {
    if (Value().IsNull()) return nullptr;
    const std::string_view reference = Text();
    if (reference.starts_with('@')) {
        try {
            return Content::Current().Load(Text().substr(1), wanted);
        } catch (const ContentError& error) {
            // Failing again from here adds the file and field that hold the reference.
            Fail(error.what());
        }
    }

    const size_t colon = reference.find(':');
    const Ref<SceneObject> object = ResolvePath(reference.substr(0, colon));
    // Without a colon, the substr above took the whole text as the path, and the wanted type alone
    // decides what is picked on the object.
    if (colon == reference.npos) {
        if (const Ref<Object> found = wanted.FindOn(*object)) return found;
        Fail(fmt::format("\"{}\" has no {}", object->Name(), TypeName(wanted.type)));
    }
    const std::string_view componentKey = reference.substr(colon + 1);
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        const Ref<Component> component = object->ComponentAt(i);
        // Matching the file's key rather than the class tells apart two components of one class.
        // The scope's keys must therefore be filled in before references are resolved.
        if (scope.componentKeys[component.Get()] == componentKey && wanted.matches(*component)) return component;
    }
    Fail(fmt::format("\"{}\" has no {} that is a {}", object->Name(), componentKey, TypeName(wanted.type)));
}

std::vector<Ref<Object>> FieldSource::ResolveAll(const Wanted& wanted) const {
    // Anything but a folder pattern gives a list of one, which holds a null reference if the value
    // is null.
    if (!Value().IsText() || !Text().starts_with('@') || !Text().ends_with("/*")) return {Resolve(wanted)};
    return Content::Current().LoadAll(Text().substr(1, Text().size() - 3), wanted);
}

std::unique_ptr<Described> CopyMap::CreateLike(const Described& original) {
    // typeid sees the object's actual class, so a derived object is not copied as its base.
    const ClassInfo* info = ClassInfo::Find(typeid(original));
    if (!info) throw std::logic_error(TypeName(typeid(original)) + " cannot be copied, as it is not registered");
    return info->create();
}

} // namespace Torvane
