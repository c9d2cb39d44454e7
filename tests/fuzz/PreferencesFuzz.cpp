// Reads any bytes as the player's stored preferences file, and lets each reader of the game take what it keeps there:
// the settings, the key bindings, the touch layout, the account, the password and the cached remote settings. Values
// that are then stored again must save and read back as they were.
#include "actors/input/KeyBindings.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SecretStore.h"
#include "engine/scene/World.h"
#include "foundation/JsonSerializer.h"
#include "foundation/PreferenceKeys.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "fuzz/FuzzInput.h"
#include "shell/data/GameSettings.h"
#include "ui/hud/layout/MovableElements.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

using namespace Torvane;

namespace {

std::unique_ptr<World> world;

const std::string_view TextKeys[] = {PreferenceKeys::UserNickname,   PreferenceKeys::UserEmail,
                                     PreferenceKeys::Password,       PreferenceKeys::Settings,
                                     PreferenceKeys::RemoteSettings, PreferenceKeys::RemoteSettingsPresetId,
                                     PreferenceKeys::KeyBindings,    TouchLayoutPrefs::lastResolutionKey};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::SilenceLogs();
    Log::SetConsoleLevel(LogLevel::Error);
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "torvane-preferences-fuzz";
    std::filesystem::create_directories(home);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    world = std::make_unique<World>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = Files::ConfigFolder() / "preferences.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    Preferences::Reload();

    for (const std::string_view key : TextKeys) {
        (void)Preferences::Has(key);
        (void)Preferences::GetInt(key);
        (void)Preferences::GetFloat(key);
        const std::string text = Preferences::GetString(key);
        (void)TouchLayoutPrefs::ParsePosition(text);
        (void)TouchLayoutPrefs::ParseSize(text);
    }
    for (int id = 0; id < 4; ++id) {
        (void)TouchLayoutPrefs::ParsePosition(Preferences::GetString(TouchLayoutPrefs::PositionKey(id)));
        (void)TouchLayoutPrefs::ParseSize(Preferences::GetString(TouchLayoutPrefs::SizeKey(id)));
    }
    (void)SecretStore::Reveal(Preferences::GetString(PreferenceKeys::Password));
    try {
        (void)JsonSerializer::Deserialize<GameSettings>(Preferences::GetString(PreferenceKeys::Settings));
    } catch (const DataError&) {
    }
    KeyBindingLibrary bindings;
    bindings.LoadData();
    RemoteSettingsLinker::OnRemoteSettingsLoadFailed({});

    // Whatever the file held, what the game stores now is what it reads after a save. (A text that is not UTF-8 is
    // saved with replacement characters, so the name is made of letters.)
    std::string nickname;
    for (size_t i = 0; i < std::min<size_t>(size, 40); ++i) nickname += char('a' + data[i] % 26);
    Preferences::SetString(PreferenceKeys::UserNickname, nickname);
    Preferences::SetInt(PreferenceKeys::RemoteSettingsPresetId, int(size));
    Preferences::SetFloat(TouchLayoutPrefs::lastResolutionKey, float(size) / 3);
    Preferences::Save();
    Preferences::Reload();
    if (Preferences::GetString(PreferenceKeys::UserNickname) != nickname) abort();
    if (Preferences::GetInt(PreferenceKeys::RemoteSettingsPresetId) != int(size)) abort();
    if (Preferences::GetFloat(TouchLayoutPrefs::lastResolutionKey) != float(size) / 3) abort();
    return 0;
}
