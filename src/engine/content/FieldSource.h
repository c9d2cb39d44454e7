#pragma once

#include "engine/content/Content.h"
#include "engine/content/Described.h"
#include "engine/core/Data.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Torvane {

class Component;
class SceneObject;

// What all fields of one file share while it is read.
struct FileScope {
    std::string fileName;
    // The object whose component is being read; references inside the file start from it.
    SceneObject* host = nullptr;
    // The keys under which the file lists its components, as in "BoxCollider#lid".
    std::unordered_map<const Component*, std::string_view> componentKeys;
};

// The data for one field, and where in its file it stands. Lives on the stack, inside its parent's lifetime.
class FieldSource {
public:
    FieldSource(const Data& data, FileScope& scope, std::string_view group = {});

    // An absent field keeps its default.
    bool IsAbsent() const { return !data; }
    const Data& Value() const;
    // The nearest `"$group"` above or in this value.
    std::string_view Group() const { return group; }
    // The field's name; for an item of a list, the list's.
    std::string_view Key() const { return key.empty() && parent ? parent->Key() : key; }

    FieldSource Member(std::string_view key) const;
    FieldSource Item(size_t index) const;

    // Throws a `ContentError` that names file and field.
    [[noreturn]] void Fail(const std::string& problem) const;

    // Each fails for a value of another kind.
    bool Bool() const;
    int64_t Integer(int64_t min, int64_t max) const;
    double Number() const;
    const std::string& Text() const;
    size_t ItemCount() const;
    const Data::Record& Members() const;
    // A name, or a list of names whose values are or-ed.
    int64_t Enumerator(const EnumTable& table) const;
    // A new object of the class that `"$type"` names, or else of `fallback`.
    std::unique_ptr<Described> Create(const Wanted& wanted, const std::type_info* fallback) const;
    // What a reference names: "@id", or a path with an optional ":Component". Null for null.
    Ref<Object> Resolve(const Wanted& wanted) const;
    // For "@folder/*", everything there; otherwise the one object.
    std::vector<Ref<Object>> ResolveAll(const Wanted& wanted) const;
    // The object that a path inside the file names.
    Ref<SceneObject> ResolvePath(std::string_view path) const;

private:
    FieldSource(const FieldSource& parent, const Data* data, std::string_view key, size_t index);
    std::string Path() const;

    const Data* data;
    FileScope& scope;
    std::string_view group;
    const FieldSource* parent = nullptr;
    std::string_view key;
    size_t index = 0;
};

// While an object is instantiated: which copy stands for which original.
class CopyMap {
public:
    void Add(const Object& original, Object& copy) { copies[&original] = &copy; }

    // The copy if the target lies inside what is copied, else the same target.
    template <class T> Ref<T> operator()(const Ref<T>& original) const {
        const auto found = copies.find(original.GetObject());
        return found == copies.end() ? original : Ref<Object>(found->second).template As<T>();
    }

    // A new, unfilled object of the same class.
    static std::unique_ptr<Described> CreateLike(const Described& original);

private:
    std::unordered_map<const Object*, Object*> copies;
};

} // namespace Torvane
