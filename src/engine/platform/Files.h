#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Files {

// The whole file, text or binary; nothing if it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path);

enum class Access { Everyone, OwnerOnly };

// Writes beside the target and renames into place, so that readers and crashes see the old file or the new one,
// whole. Makes missing folders. Logs an error and returns false when it fails.
bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes, Access access = Access::Everyone);

// Renames a file that could not be understood to a free name beside it, with a warning, and says whether it could.
bool SetAside(const std::filesystem::path& path);

const std::filesystem::path& ProgramFolder();
std::filesystem::path SourceFolder();
// Where the programs find what they read, in the build tree or where the game was installed.
std::filesystem::path ContentFolder();
std::filesystem::path BakedFolder();
std::filesystem::path FontFolder();
std::filesystem::path ModuleFolder();

// The user's folders for preferences and for logs and records. They need not exist yet.
std::filesystem::path ConfigFolder();
std::filesystem::path StateFolder();

// Puts both of the user's folders here. An empty path returns to the XDG folders.
void SetDataFolder(const std::filesystem::path& folder);

} // namespace Torvane::Files
