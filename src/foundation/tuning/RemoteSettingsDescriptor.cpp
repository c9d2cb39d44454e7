/*
 * Turns remote settings from parsed records into typed values and back. On reading, FromData fills
 * the data list, OnAfterDeserialize indexes it by field name, and the typed getters look only in
 * that index. On writing, OnBeforeSerialize rebuilds the list from the index and ToData writes the
 * list. Skipping the middle step therefore shows: without the index a getter finds no field and
 * returns its default.
 */
#include "foundation/tuning/RemoteSettingsDescriptor.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <cmath>
#include <limits>

namespace Torvane {
namespace {

// Takes the first member whose key matches, so with both "Name" and "name" present the earlier one
// counts. The pointer leads into the record and must not outlive it.
const Data* FindIgnoringCase(const Data& record, std::string_view key) {
    for (const Data::Member& member : record.Members())
        if (Strings::EqualsIgnoringCase(member.key, key)) return &member.value;
    return nullptr;
}

const std::string& SettingsNameOf(const Data& record) {
    const Data* name = FindIgnoringCase(record, "name");
    if (!name) throw DataError("a group or key has no name");
    return name->AsText();
}

// Integers are tested before other numbers so that they are formatted from their integer value and
// not by way of a double. What is neither null, text, bool nor number comes out as its JSON.
std::string SettingToText(const Data& value) {
    if (value.IsNull()) return "";
    if (value.IsText()) return value.AsText();
    if (value.IsBool()) return FormatBool(value.AsBool());
    if (value.IsInteger()) return FormatNumber(value.AsInteger());
    return value.IsNumber() ? FormatNumber(value.AsNumber()) : value.ToJson();
}

bool SettingToBool(const Data& value) {
    if (value.IsNull()) return false;
    if (value.IsNumber()) return value.AsNumber() != 0;
    if (!value.IsText()) return value.AsBool();
    if (const auto parsed = ParseBool(value.AsText())) return *parsed;
    throw DataError("the text is neither true nor false");
}

// Accepts null as 0, a bool as 0 or 1, and text that parses as an integer. Other values are read
// as a number and rounded.
int SettingToInt(const Data& value) {
    if (value.IsNull()) return 0;
    if (value.IsBool()) return value.AsBool();
    if (value.IsText()) {
        if (const auto parsed = ParseInt(value.AsText())) return *parsed;
        throw DataError("the text is no 32-bit integer");
    }
    // Rounds to the nearest integer. In the default rounding mode halves go to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value.AsNumber());
    // The check comes before the cast because converting a double outside the range of int is
    // undefined behaviour.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        throw DataError("the number does not fit 32 bits");
    return int(rounded);
}

float SettingToFloat(const Data& value) {
    // A decimal comma is accepted, so "1,5" gives 1.5. Text that does not parse gives 0 without an
    // exception, and Convert then logs nothing.
    if (value.IsText()) return ParseFloat(Strings::Replace(value.AsText(), ",", ".")).value_or(0);
    return float(value.AsNumber());
}

} // namespace

std::string RemoteSettingsField::ToString() const { return fmt::format("{0} : {1}", name, SettingToText(value)); }

void RemoteSettingsDescriptor::CacheFields() {
    fields.clear();
    for (const RemoteSettingsField& field : data)
        if (!fields.try_emplace(field.name, field).second)
            Log::Warning("Duplicate field name founded! descriptor: ({0}), field: ({1})", name, field.name);
}

// Shared body of the typed getters. The default stands in only for a missing field; after a failed
// conversion the result is T{}. With a default of 7, GetInt gives 7 for an absent field but 0 for
// the text "abc".
template <class T>
T RemoteSettingsDescriptor::Convert(const std::string& fieldName, T defaultValue, T (*convert)(const Data&)) const {
    const RemoteSettingsField* field = GetField(fieldName);
    try {
        return field ? convert(field->value) : defaultValue;
    } catch (const DataError& error) {
        Log::Error("Error parse in field {0}; dsc {1}; msg: {2}", fieldName, name, error.what());
        return T{};
    }
}

std::string RemoteSettingsDescriptor::GetString(const std::string& fieldName, const std::string& defaultValue) const {
    return Convert(fieldName, defaultValue, SettingToText);
}

bool RemoteSettingsDescriptor::GetBool(const std::string& fieldName, bool defaultValue) const {
    return Convert(fieldName, defaultValue, SettingToBool);
}

int RemoteSettingsDescriptor::GetInt(const std::string& fieldName, int defaultValue) const {
    return Convert(fieldName, defaultValue, SettingToInt);
}

float RemoteSettingsDescriptor::GetFloat(const std::string& fieldName, float defaultValue) const {
    return Convert(fieldName, defaultValue, SettingToFloat);
}

std::string RemoteSettingsDescriptor::ToString() const {
    std::string text = "dsr name: " + name + "\r\n";
    for (const auto& [key, field] : fields)
        text += fmt::format("      | {0}: {1}\r\n", key, SettingToText(field.value));
    return text;
}

// The list is replaced by what the index holds, in the order of the index. Calling this on a
// descriptor whose fields were not cached yet would empty its list.
void RemoteSettingsDescriptor::OnBeforeSerialize() {
    data.clear();
    for (const auto& [key, field] : fields) data.push_back(field);
}

Data RemoteSettingsDescriptor::ToData() const {
    Data::List stored;
    for (const RemoteSettingsField& field : data)
        stored.push_back(Data::Record{{"name", field.name}, {"value", field.value}});
    return Data::Record{{"name", name}, {"data", std::move(stored)}};
}

// Fills only the data list; CacheFields must run before look-ups. A record without "data" gives a
// group with no fields, and a field without "value" gets a default Data. A missing name throws,
// which abandons the whole record and not just that field.
RemoteSettingsDescriptor RemoteSettingsDescriptor::FromData(const Data& record) {
    RemoteSettingsDescriptor descriptor(SettingsNameOf(record));
    if (const Data* stored = FindIgnoringCase(record, "data")) {
        for (const Data& field : stored->Items()) {
            const Data* value = FindIgnoringCase(field, "value");
            descriptor.data.push_back({SettingsNameOf(field), value ? *value : Data()});
        }
    }
    return descriptor;
}

void RemoteSettingsDescriptorList::OnBeforeSerialize() {
    for (RemoteSettingsDescriptor& descriptor : descriptors) descriptor.OnBeforeSerialize();
}

void RemoteSettingsDescriptorList::OnAfterDeserialize() {
    for (RemoteSettingsDescriptor& descriptor : descriptors) descriptor.OnAfterDeserialize();
}

Data RemoteSettingsDescriptorList::ToData() const {
    Data::List document;
    for (const RemoteSettingsDescriptor& descriptor : descriptors) document.push_back(descriptor.ToData());
    return document;
}

RemoteSettingsDescriptorList RemoteSettingsDescriptorList::FromData(const Data& document) {
    RemoteSettingsDescriptorList list;
    for (const Data& record : document.Items()) list.descriptors.push_back(RemoteSettingsDescriptor::FromData(record));
    return list;
}

} // namespace Torvane
