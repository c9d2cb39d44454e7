#pragma once

#include "foundation/ModifiableValue.h"

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

namespace Torvane {

// What all tunable values share: their place in the remote settings, and in the list of those to load.
// Main thread only.
class RemoteSettable {
public:
    // The group and the key. While either is empty the value never loads.
    std::string descriptorName, fieldName;

    // Takes the remote value, if the settings have loaded and hold one.
    virtual void LoadValue() = 0;

    // Loads every tunable value alive, in order of creation.
    static void LoadAll();

protected:
    RemoteSettable(std::string_view descriptorName, std::string_view fieldName);
    RemoteSettable(const RemoteSettable& other) : RemoteSettable(other.descriptorName, other.fieldName) {}
    RemoteSettable& operator=(const RemoteSettable& other);
    ~RemoteSettable();

    bool CanLoad() const;

private:
    RemoteSettable *previous = nullptr, *next = nullptr;
};

// A value that the remote settings can override: `RemoteSettableFloat burnTime{"burn_time", 5};`.
// Content gives the plain value, or a record of "value", "fieldName" and "descriptorName". A value that has no group
// takes the nearest "$group".
template <class T> class RemoteSettableValue : public RemoteSettable {
public:
    T value{};

    RemoteSettableValue() : RemoteSettable({}, {}) {}
    explicit RemoteSettableValue(T value) : RemoteSettable({}, {}), value(std::move(value)) {}
    RemoteSettableValue(std::string_view fieldName, T value) : RemoteSettable({}, fieldName), value(std::move(value)) {}
    RemoteSettableValue(std::string_view descriptorName, std::string_view fieldName, T value)
        : RemoteSettable(descriptorName, fieldName), value(std::move(value)) {
        RemoteSettableValue::LoadValue();
    }
    virtual ~RemoteSettableValue() = default;

    operator const T&() const { return value; }

    // Holds until the next load of settings that have an entry for it.
    virtual void OverrideValue(T newValue) { value = std::move(newValue); }
    void LoadValue() override;
    std::string ToString() const;

    void Restore(const FieldSource& source);
    void Restore(const RemoteSettableValue& original);
};

extern template class RemoteSettableValue<bool>;
extern template class RemoteSettableValue<int>;
extern template class RemoteSettableValue<float>;
extern template class RemoteSettableValue<std::string>;

using RemoteSettableBool = RemoteSettableValue<bool>;
using RemoteSettableString = RemoteSettableValue<std::string>;

class RemoteSettableInt : public RemoteSettableValue<int> {
public:
    using RemoteSettableValue::RemoteSettableValue;

    static RemoteSettableInt Clone(const RemoteSettableInt& source) {
        return {source.descriptorName, source.fieldName, source.value};
    }
};

class RemoteSettableFloat : public RemoteSettableValue<float> {
public:
    using RemoteSettableValue::RemoteSettableValue;

    static RemoteSettableFloat Clone(const RemoteSettableFloat& source) {
        return {source.descriptorName, source.fieldName, source.value};
    }
};

// Reads as the current part of `modifiableValue`, which every load sets back to the tuned value.
class RemoteSettableModifiableFloat : public RemoteSettableFloat {
public:
    ModifiableFloat modifiableValue{value};

    using RemoteSettableFloat::RemoteSettableFloat;

    operator const float&() const { return modifiableValue.currentValue; }

    void OverrideValue(float newValue) override;
    void LoadValue() override;
};

template <std::derived_from<RemoteSettable> T> struct FieldType<T> {
    static constexpr bool VisitsAbsent = true;
    static void Read(T& tunable, const FieldSource& source) { tunable.Restore(source); }
    static void Copy(T& tunable, const T& original, const CopyMap&) { tunable.Restore(original); }
};

} // namespace Torvane
