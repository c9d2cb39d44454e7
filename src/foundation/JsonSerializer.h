#pragma once

#include "engine/core/Data.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane {

// For a stored object that keeps something derived from its stored form. Only the outermost object is called.
class ISerializationCallbacks {
public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;

protected:
    ~ISerializationCallbacks() = default;
};

// Stores the game's own documents. A stored class has `Data ToData() const` and `static T FromData(const Data&)`,
// which throws `DataError` for data of another form.
namespace JsonSerializer {

template <class T> std::string Serialize(T& object) {
    if constexpr (std::derived_from<T, ISerializationCallbacks>) object.OnBeforeSerialize();
    return object.ToData().ToJson();
}

template <class T> std::string Serialize(std::optional<T>& object) { return object ? Serialize(*object) : ""; }

// Nothing for an empty text or for null. Throws `DataError`.
template <class T> std::optional<T> Deserialize(std::string_view text) {
    const Data data = text.empty() ? Data() : Data::Parse(text);
    if (data.IsNull()) return std::nullopt;
    T object = T::FromData(data);
    if constexpr (std::derived_from<T, ISerializationCallbacks>) object.OnAfterDeserialize();
    return object;
}

} // namespace JsonSerializer

} // namespace Torvane
