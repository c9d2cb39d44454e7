#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Event.h"

#include <utility>

namespace Torvane {

template <class T> struct ValueChangedEventArgs {
    T oldValue{}, value{};
};

// A value with a normal level and the level in force now. Writing a field directly announces nothing.
// Content gives one value for both parts, or a record of the two.
template <class T> class ModifiableValue {
public:
    T defaultValue{}, currentValue{};
    Event<const ValueChangedEventArgs<T>&> DefaultValueChanged, CurrentValueChanged, ValueResetted;

    ModifiableValue() = default;
    explicit ModifiableValue(T value) : defaultValue(value), currentValue(value) {}

    const T& DefaultValue() const { return defaultValue; }
    const T& CurrentValue() const { return currentValue; }
    operator const T&() const { return currentValue; }
    void SetDefaultValue(T value) { Write(defaultValue, value, DefaultValueChanged); }
    void SetCurrentValue(T value) { Write(currentValue, value, CurrentValueChanged); }

    ModifiableValue& Set(T value) {
        SetDefaultValue(value);
        SetCurrentValue(value);
        return *this;
    }

    // Announces the reset even when nothing changes.
    ModifiableValue& Reset() {
        const T old = currentValue;
        SetCurrentValue(defaultValue);
        ValueResetted({old, defaultValue});
        return *this;
    }

    void Describe(Fields& f) {
        f("defaultValue", defaultValue);
        f("currentValue", currentValue);
    }

    void ReadField(const FieldSource& source) {
        if (source.IsAbsent()) return;
        if (source.Value().IsRecord()) return Fields::Read(*this, source);
        Torvane::ReadField(defaultValue, source);
        currentValue = defaultValue;
    }

private:
    static void Write(T& part, const T& value, const Event<const ValueChangedEventArgs<T>&>& changed) {
        const bool bothNaN = part != part && value != value;
        if (part == value || bothNaN) return;
        changed({std::exchange(part, value), value});
    }
};

class ModifiableFloat : public ModifiableValue<float> {
public:
    using ModifiableValue::ModifiableValue;

    ModifiableFloat& AddToDefault(float value) {
        SetDefaultValue(defaultValue + value);
        return *this;
    }
    ModifiableFloat& AddToCurrent(float value) {
        SetCurrentValue(currentValue + value);
        return *this;
    }
    ModifiableFloat& Add(float value) { return AddToDefault(value).AddToCurrent(value); }
};

// The box through which a routine hands its result to its caller.
template <class T> struct OutputValue {
    T value{};

    operator const T&() const { return value; }
};

} // namespace Torvane
