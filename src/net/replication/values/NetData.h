#pragma once

#include "net/replication/values/DataHelper.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/serialization/TaggedValue.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Typed values to and from event payloads: the one place where what a peer sent is checked before game code sees it.
// Beside the tagged types it knows vectors, rotations, optionals (as null), containers, tuples (as lists of a fixed
// length), and classes with `ToNetData() const` and a static `FromNetData(const TaggedValue&)`.
namespace Torvane {

namespace NetDataRules {

template <class T> constexpr bool IsOptional = false;
template <class T> constexpr bool IsOptional<std::optional<T>> = true;
template <class T> constexpr bool IsTuple = false;
template <class... Ts> constexpr bool IsTuple<std::tuple<Ts...>> = true;

// Each throws a `ProtocolError` unless the value is as its name says.
const TaggedValue& ExpectFinite(const TaggedValue& value);
const TaggedValue& ExpectInteger(const TaggedValue& value);
const TaggedValue& ExpectLength(const TaggedValue& value, size_t length);

} // namespace NetDataRules

template <class... Ts> TaggedList PackList(const Ts&... values);

template <class T> TaggedValue Pack(const T& value) {
    if constexpr (requires { value.ToNetData(); }) {
        return value.ToNetData();
    } else if constexpr (std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Quaternion>) {
        return DataHelper::ToArray(value);
    } else if constexpr (NetDataRules::IsOptional<T>) {
        return value ? Pack(*value) : TaggedValue();
    } else if constexpr (NetDataRules::IsTuple<T>) {
        return std::apply([](const auto&... items) { return PackList(items...); }, value);
    } else if constexpr (std::convertible_to<T, TaggedValue> || std::is_array_v<T>) {
        return value;
    } else {
        TaggedList items;
        for (const auto& item : value) items.push_back(Pack(item));
        return items;
    }
}

template <class... Ts> TaggedList PackList(const Ts&... values) {
    TaggedList items;
    (items.push_back(Pack(values)), ...);
    return items;
}

// Throws a `ProtocolError` for another type, another length or a number that is not finite. An integer of another
// width is taken if it fits. Enumerations are not checked: whoever indexes with one must.
template <class T> T Unpack(const TaggedValue& value) {
    using namespace NetDataRules;
    if constexpr (requires { T::FromNetData(value); }) {
        return T::FromNetData(value);
    } else if constexpr (std::same_as<T, TaggedValue>) {
        return ExpectFinite(value);
    } else if constexpr (std::same_as<T, bool> || std::same_as<T, float>) {
        return ExpectFinite(value).As<T>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return ExpectInteger(value).To<T>();
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, EventDictionary>) {
        return value.IsNull() ? T() : ExpectFinite(value).As<T>();
    } else if constexpr (std::same_as<T, Vector2>) {
        return DataHelper::ToVector2(ExpectLength(value, 2));
    } else if constexpr (std::same_as<T, Vector3>) {
        return DataHelper::ToVector3(ExpectLength(value, 3));
    } else if constexpr (std::same_as<T, Quaternion>) {
        return DataHelper::ToQuaternion(ExpectLength(value, 4));
    } else if constexpr (IsOptional<T>) {
        return value.IsNull() ? T() : T(Unpack<typename T::value_type>(value));
    } else if constexpr (IsTuple<T>) {
        const TaggedList& items = ExpectLength(value, std::tuple_size_v<T>).template As<TaggedList>();
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return T{Unpack<std::tuple_element_t<I, T>>(items[I])...};
        }(std::make_index_sequence<std::tuple_size_v<T>>());
    } else {
        T items;
        for (const TaggedValue& item : value.As<TaggedList>())
            items.insert(items.end(), Unpack<typename T::value_type>(item));
        return items;
    }
}

// A record of exactly these items: `const auto [id, position] = UnpackList<int, Vector3>(data);`.
template <class... Ts> std::tuple<Ts...> UnpackList(const TaggedValue& value) {
    return Unpack<std::tuple<Ts...>>(value);
}

} // namespace Torvane
