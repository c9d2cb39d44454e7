#pragma once

#include <optional>
#include <string>
#include <string_view>

// Enciphers secrets that have to be stored (AES-GCM), with a key in a file that only the user can read.
namespace Torvane::SecretStore {

// Gives text that is safe to store; nothing if the key cannot be made.
std::optional<std::string> Protect(std::string_view secret);

// Nothing if the text was altered or protected with another key.
std::optional<std::string> Reveal(std::string_view protectedText);

} // namespace Torvane::SecretStore
