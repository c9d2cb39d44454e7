/*
 * Gives each preference entry one spelling for reader and writer to share; a changed string no
 * longer matches entries saved under the old one.
 */
#pragma once

#include <string_view>

namespace Torvane::PreferenceKeys {

constexpr std::string_view UserNickname = "userNickname";
constexpr std::string_view UserEmail = "userEmail";
constexpr std::string_view Password = "password";
constexpr std::string_view Settings = "settings";
constexpr std::string_view RemoteSettings = "remoteSettings";
constexpr std::string_view RemoteSettingsPresetId = "remoteSettingsPresetId";
constexpr std::string_view KeyBindings = "keyBindings";

} // namespace Torvane::PreferenceKeys
