/*
 * Loads the remote settings of the current world and answers look-ups by group and key.
 * LoadRemoteSettings sends a request with two callbacks, and both paths end in Announce: one after
 * parsing and caching the fetched text, the other after trying the cached copy. The parsed groups
 * live in a world system, whereas the event, the preset id and the source are static. The source
 * has to be set before the first load.
 */
#include "foundation/tuning/RemoteSettingsLinker.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Setting.h"
#include "engine/scene/World.h"
#include "foundation/PreferenceKeys.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "foundation/tuning/RemoteSettingsDescriptor.h"

#include <unordered_map>

namespace Torvane {
namespace {

const Setting<std::string> SettingsServiceUrl{"settings.url", "http://127.0.0.1:29980",
                                              "Scheme, host and port of the remote-settings service"};
const Setting<std::string> SettingsApiKey{"settings.api_key", "torvane-local-play",
                                          "Key that the remote-settings service asks for"};

const Setting<std::string> SettingsVersion{"settings.version", RemoteSettingsLinker::DefaultPresetId,
                                           "Version of the remote settings that the game asks for"};

// The path is appended as it stands, so the configured address should not end in a slash.
std::string SettingsAddress() { return SettingsServiceUrl.Get() + "/settings_mobile.php"; }

// Exists from the end of the first fetch.
struct LoadedRemoteSettings : WorldSystem {
    // The event and the preset id are static and would outlive the world. Clearing them here keeps
    // the next world from calling old listeners or reusing the old id.
    ~LoadedRemoteSettings() override {
        RemoteSettingsLinker::onRemoteSettingsLoaded.Reset();
        RemoteSettingsLinker::remoteSettingsPresetId.clear();
    }

    std::unordered_map<std::string, RemoteSettingsDescriptor> descriptors;
};

} // namespace

// Tests only that the table exists. Announce creates it even when nothing could be loaded, so true
// does not mean that there are any settings.
bool RemoteSettingsLinker::HasLoaded() { return World::Find<LoadedRemoteSettings>(); }

void RemoteSettingsLinker::LoadRemoteSettings() {
    // An id assigned beforehand is kept, and so is the one from an earlier fetch in the same
    // world.
    if (remoteSettingsPresetId.empty()) remoteSettingsPresetId = SettingsVersion.Get();
    source->RequestRemoteSettings({remoteSettingsPresetId, SettingsApiKey.Get(), SettingsAddress(),
                                   OnRemoteSettingsLoaded, OnRemoteSettingsLoadFailed});
}

void RemoteSettingsLinker::OnRemoteSettingsLoaded(const std::string& serializedSettings) {
    // The text is parsed before it is saved, so a document that cannot be read never replaces the
    // cached one. It takes the failure path with an empty error, which leaves the bracketed reason
    // out of the warning there.
    if (!DeserializeSettings(serializedSettings)) return OnRemoteSettingsLoadFailed({});
    SaveRemoteSettingsCache(serializedSettings);
    Announce();
}

void RemoteSettingsLinker::OnRemoteSettingsLoadFailed(const ErrorInfo& errorInfo) {
    Log::Warning("Cannot load remote settings. Try load local cache");
    // Without them a match plays on the code's defaults (a dedicated instance without bots, say), which nothing
    // else would tell.
    const bool fromCache = LoadRemoteSettingsCache();
    // Find does not create the table, so null still means that no load came before. If an earlier
    // fetch left groups behind, they stay in use and the warning about defaults is not logged.
    const LoadedRemoteSettings* earlier = World::Find<LoadedRemoteSettings>();
    if (!fromCache && (!earlier || earlier->descriptors.empty()))
        Log::Warning("[RemoteSettings] No settings came from {0}{1}, and none are kept here: every tuned value keeps "
                     "its default",
                     SettingsAddress(), errorInfo.message.empty() ? "" : " (" + errorInfo.message + ")");
    Announce();
}

// Get creates the table if parsing has not, which makes HasLoaded true before any listener runs.
// The tunable values load before the event is raised, so that listeners see the new ones.
void RemoteSettingsLinker::Announce() {
    World::Get<LoadedRemoteSettings>();
    RemoteSettable::LoadAll();
    onRemoteSettingsLoaded.InvokeEvent();
}

bool RemoteSettingsLinker::DeserializeSettings(std::string_view text) {
    try {
        auto document = JsonSerializer::Deserialize<RemoteSettingsDescriptorList>(text);
        if (!document) throw DataError("it is empty");
        // The table is touched only after the text has parsed, which is what preserves the old
        // groups on failure. Of groups with equal names the first is kept, and later ones are
        // logged and dropped.
        auto& descriptors = World::Get<LoadedRemoteSettings>().descriptors;
        descriptors.clear();
        for (const RemoteSettingsDescriptor& descriptor : document->descriptors)
            if (!descriptors.try_emplace(descriptor.name, descriptor).second)
                Log::Warning("Duplicate descriptor name ({0}) founded!", descriptor.name);
        return true;
    } catch (const DataError& error) {
        Log::Warning("[RemoteSettings] The text is no settings document: {0}", error.what());
        return false;
    }
}

void RemoteSettingsLinker::SaveRemoteSettingsCache(std::string_view text) {
    Log::Info("Save remote settings to local cache");
    Preferences::SetString(PreferenceKeys::RemoteSettings, text);
}

// The cached text goes through the same parsing as a fetched one and replaces the table in the
// same way, but it is not saved again.
bool RemoteSettingsLinker::LoadRemoteSettingsCache() {
    if (!Preferences::Has(PreferenceKeys::RemoteSettings)) {
        Log::Warning("Remote settings local cache not found!");
        return false;
    }
    Log::Info("Load remote settings from local cache");
    return DeserializeSettings(Preferences::GetString(PreferenceKeys::RemoteSettings));
}

// Gives null before the first load too, not just for an unknown group. The getters below rely on
// that to fall back to their defaults. The pointer leads into the table, which a successful load
// clears.
const RemoteSettingsDescriptor* RemoteSettingsLinker::GetDescriptor(const std::string& descriptorName) {
    const LoadedRemoteSettings* loaded = World::Find<LoadedRemoteSettings>();
    if (!loaded) return nullptr;
    const auto found = loaded->descriptors.find(descriptorName);
    return found == loaded->descriptors.end() ? nullptr : &found->second;
}

// The default applies at two levels: here when the group is missing, and in the descriptor when
// the group exists but lacks the field. The other typed getters work alike.
std::string RemoteSettingsLinker::GetString(const std::string& descriptorName, const std::string& fieldName,
                                            const std::string& defaultValue) {
    const RemoteSettingsDescriptor* descriptor = GetDescriptor(descriptorName);
    return descriptor ? descriptor->GetString(fieldName, defaultValue) : defaultValue;
}

int RemoteSettingsLinker::GetInt(const std::string& descriptorName, const std::string& fieldName, int defaultValue) {
    const RemoteSettingsDescriptor* descriptor = GetDescriptor(descriptorName);
    return descriptor ? descriptor->GetInt(fieldName, defaultValue) : defaultValue;
}

float RemoteSettingsLinker::GetFloat(const std::string& descriptorName, const std::string& fieldName,
                                     float defaultValue) {
    const RemoteSettingsDescriptor* descriptor = GetDescriptor(descriptorName);
    return descriptor ? descriptor->GetFloat(fieldName, defaultValue) : defaultValue;
}

bool RemoteSettingsLinker::GetBool(const std::string& descriptorName, const std::string& fieldName, bool defaultValue) {
    const RemoteSettingsDescriptor* descriptor = GetDescriptor(descriptorName);
    return descriptor ? descriptor->GetBool(fieldName, defaultValue) : defaultValue;
}

void RemoteSettingsLinker::SavePresetId(std::string_view presetId) {
    Preferences::SetString(PreferenceKeys::RemoteSettingsPresetId, presetId);
}

// The first call stores the default id, so later calls find a saved one. LoadRemoteSettings reads
// remoteSettingsPresetId and not this preference, so a saved id takes effect only if a caller
// assigns it there before the fetch.
std::string RemoteSettingsLinker::LoadPresetId() {
    if (!Preferences::Has(PreferenceKeys::RemoteSettingsPresetId)) {
        Log::Warning("[RemoteSettings] saved RemoteSettings presetId not founded! Create and save default presetId!");
        SavePresetId(DefaultPresetId);
    }
    return Preferences::GetString(PreferenceKeys::RemoteSettingsPresetId);
}

} // namespace Torvane
