#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Declares, at namespace scope, an `enum class` whose names are known at run time, for content and for text:
//     NAMED_ENUM(Element, int, Frost, Fire = 4, Earth);
// A value is a number, `1 << n`, an earlier name, or several of those joined by `|`.
#define NAMED_ENUM(Name, Underlying, ...)                                                                              \
    enum class Name : Underlying;                                                                                      \
    [[maybe_unused]] constexpr const char* EnumDeclaration(Name) { return #__VA_ARGS__; }                              \
    enum class Name : Underlying { __VA_ARGS__ }

namespace Torvane {

// The names and values of one enumeration, in the order of their declaration.
class EnumTable {
public:
    struct Entry {
        std::string name;
        int64_t value;
    };

    explicit EnumTable(std::string_view declaration);

    const std::vector<Entry>& Entries() const { return entries; }
    const Entry* Find(std::string_view name) const;
    const Entry* Find(int64_t value) const;

private:
    int64_t Evaluate(std::string_view expression) const;

    std::vector<Entry> entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumDeclaration(value); };

template <NamedEnum E> const EnumTable& EnumTableOf() {
    static const EnumTable table(EnumDeclaration(E{}));
    return table;
}

// Values from the network arrive unchecked.
template <NamedEnum E> bool IsDefined(E value) { return EnumTableOf<E>().Find(int64_t(value)); }

// The value's name, or its number if it has none.
template <NamedEnum E> std::string EnumName(E value) {
    const EnumTable::Entry* entry = EnumTableOf<E>().Find(int64_t(value));
    return entry ? entry->name : std::to_string(int64_t(value));
}

template <NamedEnum E> std::optional<E> ParseEnum(std::string_view name) {
    const EnumTable::Entry* entry = EnumTableOf<E>().Find(name);
    return entry ? std::optional(E(entry->value)) : std::nullopt;
}

template <NamedEnum E> std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumTable::Entry& entry : EnumTableOf<E>().Entries()) values.push_back(E(entry.value));
    return values;
}

} // namespace Torvane
