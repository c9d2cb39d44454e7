#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Torvane {

// A mistake on the command line or in a configuration file; its text is one line for the user.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The deployment settings: addresses, ports, keys and the like, which differ between installations.
namespace Settings {

using Value = std::variant<bool, int, float, std::string>;

// Overrides a shipped value. Throws a UsageError for an unknown key or a text of the wrong type.
void Set(std::string_view key, std::string_view text);

// Reads lines of KEY=VALUE; empty lines and those that start with # are skipped. A key that this program does not
// know only gets a warning, so that one file can serve all programs of a host. Throws a UsageError.
void LoadFile(const std::filesystem::path& path);

// Returns to the shipped values.
void Reset();

// Lists every setting for the help text.
std::string Describe();

void Declare(std::string_view key, Value shipped, std::string_view help);
Value ValueOf(std::string_view key);

} // namespace Settings

// Declares a deployment setting where it is used, at namespace scope. T is bool, int, float or std::string:
//     const Setting<int> MasterPort{"master.port", 27000, "UDP port of the master server"};
template <class T> class Setting {
public:
    Setting(std::string_view key, T shipped, std::string_view help) : key(key) {
        Settings::Declare(key, std::move(shipped), help);
    }

    // Safe on any thread.
    T Get() const { return std::get<T>(Settings::ValueOf(key)); }
    const std::string& Key() const { return key; }

private:
    std::string key;
};

} // namespace Torvane
