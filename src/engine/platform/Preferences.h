#pragma once

#include <string>
#include <string_view>

// The player's stored choices, read from the user's folder on first use. Main thread only. A key that is missing or
// holds another type gives the fallback.
namespace Torvane::Preferences {

bool Has(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback = {});
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void Remove(std::string_view key);
void Clear();

// Writes the file if anything has changed. The game does so every second and when it quits.
void Save();

// Starts empty, and neither reads nor writes the file until Reload.
void KeepInMemory();

// Forgets what has not been saved; the file is read again on next use.
void Reload();

} // namespace Torvane::Preferences
