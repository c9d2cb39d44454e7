/*
 * Links the live tunable values into one list and fills them from the remote settings.
 * Constructors append and the destructor unlinks, so LoadAll reaches values that nobody registered
 * by hand. Reading from content sets the local value first and then asks the remote settings,
 * which win where they have an entry.
 */
#include "foundation/tuning/RemoteSettableValue.h"

#include "engine/core/Format.h"
#include "foundation/tuning/RemoteSettingsCollector.h"
#include "foundation/tuning/RemoteSettingsLinker.h"

namespace Torvane {
namespace {

// Constant initialisation makes these ready before the constructor of any global tunable runs,
// whichever source file holds it.
RemoteSettable *firstTunable = nullptr, *lastTunable = nullptr;

// Holds the record form while it is read, so that the live value changes only through
// OverrideValue and LoadValue.
template <class T> struct StoredTunable {
    std::string descriptorName, fieldName;
    T value;

    void Describe(Fields& f) {
        f("descriptorName", descriptorName);
        f("fieldName", fieldName);
        f("value", value);
    }
};

} // namespace

RemoteSettable::RemoteSettable(std::string_view descriptorName, std::string_view fieldName)
    : descriptorName(descriptorName), fieldName(fieldName), previous(lastTunable) {
    (previous ? previous->next : firstTunable) = this;
    lastTunable = this;
}

// Copies the place in the settings but not the links, which belong to this object's own position
// in the list.
RemoteSettable& RemoteSettable::operator=(const RemoteSettable& other) {
    descriptorName = other.descriptorName;
    fieldName = other.fieldName;
    return *this;
}

// A missing neighbour means that this was an end of the list, so the head or tail pointer moves
// instead.
RemoteSettable::~RemoteSettable() {
    (previous ? previous->next : firstTunable) = next;
    (next ? next->previous : lastTunable) = previous;
}

void RemoteSettable::LoadAll() {
    // The link is followed after the load returns, so a load must not destroy its own tunable.
    for (RemoteSettable* tunable = firstTunable; tunable; tunable = tunable->next) tunable->LoadValue();
}

bool RemoteSettable::CanLoad() const {
    return !descriptorName.empty() && !fieldName.empty() && RemoteSettingsLinker::HasLoaded();
}

template <class T> void RemoteSettableValue<T>::LoadValue() {
    if (!CanLoad()) return;
    if constexpr (std::same_as<T, bool>)
        value = RemoteSettingsLinker::GetBool(descriptorName, fieldName, value);
    else if constexpr (std::same_as<T, int>)
        value = RemoteSettingsLinker::GetInt(descriptorName, fieldName, value);
    else if constexpr (std::same_as<T, float>)
        value = RemoteSettingsLinker::GetFloat(descriptorName, fieldName, value);
    else
        value = RemoteSettingsLinker::GetString(descriptorName, fieldName, value);
    // Comes after the lookup, so the collector is given the value now in force.
    RemoteSettingsCollector::RegisterRemoteSettingsField(descriptorName, fieldName, value);
}

template <class T> std::string RemoteSettableValue<T>::ToString() const {
    return FormatText("dsr: {0} | name: {1} | value: {2}", descriptorName, fieldName, value);
}

template <class T> void RemoteSettableValue<T>::Restore(const FieldSource& source) {
    StoredTunable<T> stored{descriptorName, fieldName, value};
    if (!source.IsAbsent() && source.Value().IsRecord())
        ReadField(stored, source);
    else
        ReadField(stored.value, source);
    // The inherited group only fills a gap: one from the record, or one set before, goes first.
    descriptorName = stored.descriptorName.empty() ? source.Group() : stored.descriptorName;
    fieldName = stored.fieldName;
    // This must come before the load, which falls back on the current value. In the other order
    // the content would overwrite the remote value.
    OverrideValue(stored.value);
    LoadValue();
}

template <class T> void RemoteSettableValue<T>::Restore(const RemoteSettableValue& original) {
    RemoteSettable::operator=(original);
    // Goes through the virtual call, so that a derived class can update what it keeps beside the
    // value.
    OverrideValue(original.value);
    LoadValue();
}

// The member templates are defined in this source file, so each type in use needs its instance
// here, matching the extern declarations.
template class RemoteSettableValue<bool>;
template class RemoteSettableValue<int>;
template class RemoteSettableValue<float>;
template class RemoteSettableValue<std::string>;

void RemoteSettableModifiableFloat::OverrideValue(float newValue) {
    value = newValue;
    modifiableValue.Set(value);
}

void RemoteSettableModifiableFloat::LoadValue() {
    // Repeats the test of the base class, so that modifiableValue is left alone when nothing can
    // load.
    if (!CanLoad()) return;
    RemoteSettableFloat::LoadValue();
    modifiableValue.Set(value);
}

} // namespace Torvane
