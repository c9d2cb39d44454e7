#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Torvane {
namespace NetworkBase {

// The byte before every value of an event payload.
enum class SimpleSerializeTag : uint8_t {
    Int = 0,
    UInt = 1,
    Float = 2,
    Text = 3,
    Short = 4,
    Bool = 5,
    List = 6,
    Dictionary = 7,
    Byte = 8,
    Long = 9,
    ULong = 10,
    Enum = 11,
    Null = 12,
};

class EventDictionary;
class TaggedValue;
using TaggedList = std::vector<TaggedValue>;

template <class T>
concept TaggedScalar =
    std::same_as<T, bool> || std::same_as<T, uint8_t> || std::same_as<T, int16_t> || std::same_as<T, int32_t> ||
    std::same_as<T, uint32_t> || std::same_as<T, int64_t> || std::same_as<T, uint64_t> || std::same_as<T, float>;

// One value of an event payload or argument of a remote call, which keeps its exact width. Scalars allocate nothing;
// texts, lists and dictionaries are immutable and shared, so copies are cheap and may cross threads.
class TaggedValue {
public:
    TaggedValue() = default;
    TaggedValue(std::nullptr_t) {}
    TaggedValue(std::string text);
    TaggedValue(std::string_view text) : TaggedValue(std::string(text)) {}
    TaggedValue(const char* text) : TaggedValue(std::string(text)) {}
    TaggedValue(TaggedList list);
    TaggedValue(EventDictionary dictionary);

    // There is no move, which would leave a text or list without its contents.
    TaggedValue(const TaggedValue&) = default;
    TaggedValue& operator=(const TaggedValue&) = default;

    template <TaggedScalar T> TaggedValue(T value) : tag(TagOf<T>()) {
        if constexpr (std::same_as<T, float>)
            real = value;
        else
            integer = int64_t(value);
    }

    // An enumeration over a byte travels as a byte, any other as a 32-bit enumeration value.
    template <class E>
        requires std::is_enum_v<E> && (sizeof(E) == 1 || sizeof(E) == 4)
    TaggedValue(E value)
        : tag(sizeof(E) == 1 ? SimpleSerializeTag::Byte : SimpleSerializeTag::Enum),
          integer(sizeof(E) == 1 ? uint8_t(value) : int32_t(value)) {}

    // Any container of values (bytes, floats, ids, dictionaries) travels as a list.
    template <class Range>
        requires(!std::same_as<Range, EventDictionary> && !std::convertible_to<Range, std::string_view> &&
                 std::convertible_to<typename Range::value_type, TaggedValue>)
    TaggedValue(const Range& values) : TaggedValue(TaggedList(values.begin(), values.end())) {}

    SimpleSerializeTag Tag() const { return tag; }
    bool IsNull() const { return tag == SimpleSerializeTag::Null; }

    // T is a scalar, an enumeration, std::string, TaggedList or EventDictionary. Enumeration values count as int32.
    template <class T> bool Is() const {
        return tag == TagOf<T>() || (TagOf<T>() == SimpleSerializeTag::Int && tag == SimpleSerializeTag::Enum);
    }

    // The value, which must be exactly a T, or a ProtocolError. To<T> converts instead.
    template <class T> decltype(auto) As() const {
        if (!Is<T>()) FailCast(TagOf<T>());
        if constexpr (std::same_as<T, float>)
            return float(real);
        else if constexpr (std::is_class_v<T>)
            return *static_cast<const T*>(shared.get());
        else
            return T(integer);
    }

    // The value converted by the rules of DataConvert; a std::vector converts each element of a list.
    template <class T> T To() const {
        if constexpr (std::same_as<T, TaggedValue>)
            return *this;
        else if constexpr (std::same_as<T, bool>)
            return ToBool();
        else if constexpr (std::is_enum_v<T>)
            return T(To<std::underlying_type_t<T>>());
        else if constexpr (std::same_as<T, uint64_t>)
            return Is<uint64_t>() ? T(integer) : T(ToInteger(0, INT64_MAX));
        else if constexpr (std::integral<T>)
            return T(ToInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        else if constexpr (std::floating_point<T>)
            return T(ToDouble());
        else if constexpr (std::same_as<T, std::string>)
            return ToText();
        else if constexpr (std::same_as<T, EventDictionary>)
            return IsNull() ? T() : As<T>();
        else {
            T elements;
            for (const TaggedValue& element : ToSequence())
                elements.insert(elements.end(), element.To<typename T::value_type>());
            return elements;
        }
    }

    // A readable form that shows widths, for logs and tests: [1, 2b, 0.5f, "text", {4: 7u}].
    std::string ToString() const;

    bool operator==(const TaggedValue& other) const;

private:
    template <class T> static constexpr SimpleSerializeTag TagOf() {
        using enum SimpleSerializeTag;
        if constexpr (std::is_enum_v<T>)
            return sizeof(T) == 1 ? Byte : Int;
        else if constexpr (std::same_as<T, bool>)
            return Bool;
        else if constexpr (std::same_as<T, uint8_t>)
            return Byte;
        else if constexpr (std::same_as<T, int16_t>)
            return Short;
        else if constexpr (std::same_as<T, int32_t>)
            return Int;
        else if constexpr (std::same_as<T, uint32_t>)
            return UInt;
        else if constexpr (std::same_as<T, int64_t>)
            return Long;
        else if constexpr (std::same_as<T, uint64_t>)
            return ULong;
        else if constexpr (std::same_as<T, float>)
            return Float;
        else if constexpr (std::same_as<T, std::string>)
            return Text;
        else if constexpr (std::same_as<T, TaggedList>)
            return List;
        else {
            static_assert(std::same_as<T, EventDictionary>, "This type has no tag");
            return Dictionary;
        }
    }

    [[noreturn]] void FailCast(SimpleSerializeTag wanted) const;
    bool ToBool() const;
    int64_t ToInteger(int64_t min, int64_t max) const;
    double ToDouble() const;
    std::string ToText() const;
    const TaggedList& ToSequence() const;

    SimpleSerializeTag tag = SimpleSerializeTag::Null;
    float real = 0;
    int64_t integer = 0;
    std::shared_ptr<const void> shared;
};

// A dictionary key: a byte, or an enumerator such as an EventKey or a custom parameter.
struct ByteKey {
    template <class T>
        requires std::is_enum_v<T> || std::integral<T>
    constexpr ByteKey(T key) : value(uint8_t(key)) {}

    constexpr operator uint8_t() const { return value; }

    uint8_t value;
};

// The payload of an event message: byte keys to tagged values, in the order in which they were added.
class EventDictionary {
public:
    struct Entry {
        ByteKey key;
        TaggedValue value;
    };

    EventDictionary() = default;
    EventDictionary(std::initializer_list<Entry> initial);

    // Fails if the key is present.
    void Add(ByteKey key, TaggedValue value);
    // Adds the key, or replaces its value in place.
    void Set(ByteKey key, TaggedValue value);
    // Sets every entry of the other dictionary.
    void Merge(const EventDictionary& other);
    bool Remove(ByteKey key);
    void Clear() { entries.clear(); }

    bool ContainsKey(ByteKey key) const { return Find(key) != nullptr; }
    const TaggedValue* Find(ByteKey key) const;
    // Fails if the key is absent.
    const TaggedValue& operator[](ByteKey key) const;

    // The key's value converted to T. Fails if the key is absent or the value does not convert.
    template <class T> T Get(ByteKey key) const { return (*this)[key].To<T>(); }

    template <class T> T GetOr(ByteKey key, T fallback = {}) const {
        const TaggedValue* value = Find(key);
        return value ? value->To<T>() : fallback;
    }

    int Count() const { return int(entries.size()); }
    bool IsEmpty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    std::string ToString() const;

    // Equal when both hold the same pairs, in any order.
    bool operator==(const EventDictionary& other) const;

private:
    std::vector<Entry> entries;
};

std::ostream& operator<<(std::ostream& stream, const TaggedValue& value);
std::ostream& operator<<(std::ostream& stream, const EventDictionary& dictionary);

} // namespace NetworkBase

using NetworkBase::ByteKey;
using NetworkBase::EventDictionary;
using NetworkBase::TaggedList;
using NetworkBase::TaggedValue;

} // namespace Torvane
