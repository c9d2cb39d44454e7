#pragma once

#include "engine/content/FieldSource.h"
#include "engine/core/Shared.h"

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane {

// How a type is read from content and copied into an instance. To make a type a field, give it `Describe(Fields&)`;
// for a form of its own, give it `void ReadField(const FieldSource&)`, which is also called when the key is absent
// and may fall back on `Fields::Read`; for a type that is not ours, specialise this.
template <class T> struct FieldType;

template <class T> void ReadField(T& value, const FieldSource& source) {
    if constexpr (requires { value.ReadField(source); })
        value.ReadField(source);
    else if (!source.IsAbsent() || requires { FieldType<T>::VisitsAbsent; })
        FieldType<T>::Read(value, source);
}

// A type with `ReadField` is copied through its `Describe` if it has one, and else by assignment.
template <class T> void CopyField(T& value, const T& original, const CopyMap& copies) {
    if constexpr (requires { FieldType<T>::Copy(value, original, copies); })
        FieldType<T>::Copy(value, original, copies);
    else
        value = original;
}

// What `Describe` is handed: it fills each member that is named to it, from content or from an original.
class Fields {
public:
    template <class T> void operator()(const char* name, T& member) {
        if (source)
            ReadField(member, Take(name));
        else if (copies)
            CopyField(member, *static_cast<const T*>(Original(name)), *copies);
        else
            named.push_back({name, &member});
    }

    // Fills a described value from a record; a key that it does not name is an error.
    template <class T> static void Read(T& value, const FieldSource& source) {
        Fields fields(source);
        value.Describe(fields);
        fields.RefuseUnknownKeys();
    }

    template <class T> static void Copy(T& value, const T& original, const CopyMap& copies) {
        Fields fields;
        const_cast<T&>(original).Describe(fields);
        fields.copies = &copies;
        value.Describe(fields);
    }

    template <class T> static std::vector<std::string_view> NamesOf(T& value) {
        Fields fields;
        value.Describe(fields);
        std::vector<std::string_view> names;
        for (const Named& field : fields.named) names.push_back(field.name);
        return names;
    }

private:
    struct Named {
        std::string_view name;
        const void* member;
    };

    Fields() = default;
    explicit Fields(const FieldSource& source);
    FieldSource Take(const char* name);
    const void* Original(const char* name);
    void RefuseUnknownKeys() const;

    const FieldSource* source = nullptr;
    const CopyMap* copies = nullptr;
    std::vector<Named> named;
    size_t copied = 0;
};

// Reads a value that refers to no scene object, such as a recipe or a settings file. Throws `ContentError`.
template <class T> void ReadData(T& value, const Data& data, std::string fileName) {
    FileScope scope{std::move(fileName)};
    ReadField(value, FieldSource(data, scope));
}

template <class T>
concept Describable = requires(T& value, Fields& fields) { value.Describe(fields); };

template <Describable T> struct FieldType<T> {
    static constexpr bool VisitsAbsent = true; // Tunables inside it still inherit their group.
    static void Read(T& value, const FieldSource& source) { Fields::Read(value, source); }
    static void Copy(T& value, const T& original, const CopyMap& copies) { Fields::Copy(value, original, copies); }
};

template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
struct FieldType<T> {
    static void Read(T& value, const FieldSource& source) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_same_v<T, bool>) {
            value = source.Bool();
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(NamedEnum<T>, "declare an enumeration that content names with NAMED_ENUM");
            value = T(source.Enumerator(EnumTableOf<T>()));
        } else if constexpr (std::is_integral_v<T>) {
            value = T(source.Integer(Limits::min(), int64_t(std::min<uint64_t>(Limits::max(), INT64_MAX))));
        } else {
            value = T(source.Number());
        }
    }
};

template <> struct FieldType<std::string> {
    static void Read(std::string& value, const FieldSource& source) { value = source.Text(); }
};

template <> struct FieldType<Data> {
    static void Read(Data& value, const FieldSource& source) { value = source.Value(); }
};

template <class T> struct FieldType<Ref<T>> {
    static void Read(Ref<T>& value, const FieldSource& source) {
        value = source.Resolve(Wanted::Of<T>()).template As<T>();
    }
    static void Copy(Ref<T>& value, const Ref<T>& original, const CopyMap& copies) { value = copies(original); }
};

template <class T> struct FieldType<std::optional<T>> {
    static void Read(std::optional<T>& value, const FieldSource& source) {
        value.reset();
        if (!source.Value().IsNull()) ReadField(value.emplace(), source);
    }
    static void Copy(std::optional<T>& value, const std::optional<T>& original, const CopyMap& copies) {
        value.reset();
        if (original) CopyField(value.emplace(), *original, copies);
    }
};

// In a list of references, "@folder/*" stands for everything of that class below the folder.
template <class T> struct FieldType<std::vector<T>> {
    static void Read(std::vector<T>& values, const FieldSource& source) {
        values.clear();
        values.reserve(source.ItemCount());
        for (size_t i = 0; i < source.ItemCount(); ++i) Append(values, source.Item(i));
    }
    static void Copy(std::vector<T>& values, const std::vector<T>& originals, const CopyMap& copies) {
        if constexpr (std::is_scalar_v<T>) {
            values = originals;
        } else {
            values.resize(originals.size());
            for (size_t i = 0; i < values.size(); ++i) CopyField(values[i], originals[i], copies);
        }
    }

private:
    static void Append(std::vector<T>& values, const FieldSource& item) {
        if constexpr (IsRef<T>) {
            using Target = std::remove_pointer_t<decltype(T().Get())>;
            for (const Ref<Object>& found : item.ResolveAll(Wanted::Of<Target>())) values.push_back(found.As<Target>());
        } else if constexpr (std::is_same_v<T, bool>) {
            values.push_back(item.Bool());
        } else {
            ReadField(values.emplace_back(), item);
        }
    }
};

template <class T, size_t Size> struct FieldType<std::array<T, Size>> {
    static void Read(std::array<T, Size>& values, const FieldSource& source) {
        if (source.ItemCount() != Size) source.Fail("expected a list of " + std::to_string(Size));
        for (size_t i = 0; i < Size; ++i) ReadField(values[i], source.Item(i));
    }
    static void Copy(std::array<T, Size>& values, const std::array<T, Size>& originals, const CopyMap& copies) {
        for (size_t i = 0; i < Size; ++i) CopyField(values[i], originals[i], copies);
    }
};

// Any map whose keys are texts or enumerations is written as a record.
template <class Map>
    requires requires {
        typename Map::key_type;
        typename Map::mapped_type;
    }
struct FieldType<Map> {
    static void Read(Map& values, const FieldSource& source) {
        using Key = typename Map::key_type;
        values = Map();
        for (const Data::Member& member : source.Members()) {
            const FieldSource entry = source.Member(member.key);
            if constexpr (NamedEnum<Key>) {
                const std::optional<Key> key = ParseEnum<Key>(member.key);
                if (!key) entry.Fail("unknown name");
                ReadField(values[*key], entry);
            } else {
                ReadField(values[member.key], entry);
            }
        }
    }
    static void Copy(Map& values, const Map& originals, const CopyMap& copies) {
        values = Map();
        for (const auto& [key, original] : originals) CopyField(values[key], original, copies);
    }
};

// An owned object of the registered class that `"$type"` names. Each instance gets a copy of its own.
template <class Pointer> struct OwnedFieldType {
    using T = typename Pointer::element_type;

    static void Read(Pointer& value, const FieldSource& source) {
        value = nullptr;
        if (source.Value().IsNull()) return;
        value = Own(source.Create(Wanted::Of<T>(), &typeid(T)));
        Fields::Read<Described>(*value, source);
    }
    static void Copy(Pointer& value, const Pointer& original, const CopyMap& copies) {
        value = original ? Own(CopyMap::CreateLike(*original)) : nullptr;
        if (original) Fields::Copy<Described>(*value, *original, copies);
    }

private:
    static Pointer Own(std::unique_ptr<Described> object) { return Pointer(static_cast<T*>(object.release())); }
};

template <std::derived_from<Described> T> struct FieldType<Shared<T>> : OwnedFieldType<Shared<T>> {};
template <std::derived_from<Described> T> struct FieldType<std::unique_ptr<T>> : OwnedFieldType<std::unique_ptr<T>> {};

} // namespace Torvane

#include "engine/content/MathsFields.h"
