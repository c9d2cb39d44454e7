/*
 * Keeps the preferences as one JSON object in memory and saves it to a file in the config folder.
 * The first access of any kind fills openStore through ThePreferences. Setters mark the store as
 * changed, and Save writes only a marked store that has a file. Reload drops the store, so that
 * the next access reads the file again.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace Torvane::Preferences {
namespace {

struct PreferenceStore {
    std::filesystem::path file; // Empty while the values are kept in memory.
    nlohmann::json values = nlohmann::json::object();
    bool changed = false;
};

std::optional<PreferenceStore> openStore;

PreferenceStore ReadPreferences() {
    PreferenceStore store{Files::ConfigFolder() / "preferences.json"};
    // A missing file is no mistake: the store starts empty but keeps the path, so a later Save
    // creates it.
    if (std::error_code ignored; !std::filesystem::exists(store.file, ignored)) return store;
    // With exceptions off, broken text gives a discarded value, which is not an object. An
    // unreadable file takes the same way, since empty text does not parse. If the file cannot be
    // set aside, the path is cleared so that Save does not overwrite it.
    auto values = nlohmann::json::parse(Files::Read(store.file).value_or(""), nullptr, false);
    if (values.is_object())
        store.values = std::move(values);
    else if (!Files::SetAside(store.file))
        store.file.clear();
    return store;
}

PreferenceStore& ThePreferences() { return openStore ? *openStore : openStore.emplace(ReadPreferences()); }

const nlohmann::json& StoredValue(std::string_view key) {
    // Null stands for a missing key, which Has and the type checks of the getters rely on.
    static const nlohmann::json missing;
    const nlohmann::json& values = ThePreferences().values;
    const auto found = values.find(key);
    return found == values.end() ? missing : *found;
}

void StoreValue(std::string_view key, nlohmann::json value) {
    PreferenceStore& store = ThePreferences();
    // A new key starts as null and so counts as a change, while storing an equal value does not
    // mark the store.
    nlohmann::json& stored = store.values[key];
    store.changed |= stored != value;
    stored = std::move(value);
}

} // namespace

bool Has(std::string_view key) { return !StoredValue(key).is_null(); }

std::string GetString(std::string_view key, std::string_view fallback) {
    const nlohmann::json& value = StoredValue(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

int GetInt(std::string_view key, int fallback) {
    const nlohmann::json& value = StoredValue(key);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const nlohmann::json& value = StoredValue(key);
    // Takes integers too, so a stored 2 reads as 2.0, whereas GetInt gives its fallback for 2.5.
    return value.is_number() ? value.get<float>() : fallback;
}

void SetString(std::string_view key, std::string_view value) { StoreValue(key, value); }
void SetInt(std::string_view key, int value) { StoreValue(key, value); }
void SetFloat(std::string_view key, float value) { StoreValue(key, value); }

void Remove(std::string_view key) {
    if (ThePreferences().values.erase(std::string(key)) > 0) ThePreferences().changed = true;
}

void Clear() {
    ThePreferences().values.clear();
    ThePreferences().changed = true;
}

void Save() {
    if (!openStore || !openStore->changed || openStore->file.empty()) return;
    // A failure is logged once and tried again with the next change.
    openStore->changed = false;
    // Replaces invalid UTF-8 in a string, where the default handler would throw.
    const std::string text = openStore->values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    Files::WriteAtomically(openStore->file, text + "\n", Files::Access::OwnerOnly);
}

void KeepInMemory() { openStore = PreferenceStore(); }
void Reload() { openStore.reset(); }

} // namespace Torvane::Preferences
