#pragma once

#include "engine/core/Ref.h"
#include "foundation/ErrorInfo.h"
#include "foundation/GameEvent.h"

#include <functional>
#include <string>
#include <string_view>

namespace Torvane {

class RemoteSettingsDescriptor;

// One fetch of the remote settings. Exactly one of the callbacks runs, in a later frame.
struct RemoteSettingsRequest {
    std::string presetId, key, url;
    std::function<void(const std::string&)> doneCallback;
    std::function<void(const ErrorInfo&)> errorCallback;
};

class IRemoteSettingsSource {
public:
    virtual void RequestRemoteSettings(RemoteSettingsRequest request) = 0;

protected:
    ~IRemoteSettingsSource() = default;
};

// Fetches the remote settings, keeps the last good document in the preferences, and answers look-ups. The document
// lasts as long as the world.
class RemoteSettingsLinker {
public:
    static constexpr const char* DefaultPresetId = "66";

    // Raised at the end of every fetch, failed or not, once the tunable values have loaded.
    static inline GameEvent<> onRemoteSettingsLoaded;
    // The version of the settings to fetch. Until the first fetch of a world it is empty, and that fetch takes the
    // setting settings.version.
    static inline std::string remoteSettingsPresetId;
    static inline Ref<IRemoteSettingsSource> source;

    // The first fetch has ended.
    static bool HasLoaded();

    static void LoadRemoteSettings();
    // A text that is no settings document counts as a failed fetch.
    static void OnRemoteSettingsLoaded(const std::string& serializedSettings);
    static void OnRemoteSettingsLoadFailed(const ErrorInfo& errorInfo);

    // Null for an unknown group. Valid until the next load.
    static const RemoteSettingsDescriptor* GetDescriptor(const std::string& descriptorName);
    static std::string GetString(const std::string& descriptorName, const std::string& fieldName,
                                 const std::string& defaultValue);
    static int GetInt(const std::string& descriptorName, const std::string& fieldName, int defaultValue);
    static float GetFloat(const std::string& descriptorName, const std::string& fieldName, float defaultValue);
    static bool GetBool(const std::string& descriptorName, const std::string& fieldName, bool defaultValue);

    static void SavePresetId(std::string_view presetId);
    static std::string LoadPresetId();

private:
    // Leaves the table as it was if the text is no settings document.
    static bool DeserializeSettings(std::string_view text);
    static void SaveRemoteSettingsCache(std::string_view text);
    // False when there is no cached document, or it is none.
    static bool LoadRemoteSettingsCache();
    static void Announce();
};

} // namespace Torvane
