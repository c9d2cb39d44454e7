/*
 * Keeps one table of settings by key, each with its shipped and its current value. Declare fills
 * the table as Setting objects are constructed; Set and LoadFile then replace current values
 * through SetIfDeclared, and ValueOf hands out copies. One mutex guards the entries, so reads and
 * overrides may come from different threads.
 */
#include "engine/platform/Setting.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

#include <map>
#include <mutex>
#include <optional>

namespace Torvane::Settings {
namespace {

struct DeclaredSetting {
    // Both hold the same alternative of the variant, because overrides are parsed after the type
    // of the shipped value. Setting::Get relies on that.
    Value shipped, value;
    std::string help;
};

struct SettingTable {
    std::mutex mutex;
    std::map<std::string, DeclaredSetting, std::less<>> entries;
};

// Made at first use, so that settings at namespace scope can be declared in whatever order their
// files are initialised. It is not destroyed, so it can still be read while the program exits.
SettingTable& TheSettings() {
    static SettingTable& table = *new SettingTable;
    return table;
}

// The type that the model holds decides how the text is read. With a shipped 27000, "27001"
// becomes the int 27001 and "abc" throws.
Value ParseLike(const Value& model, std::string_view key, std::string_view text) {
    const auto require = [&](auto parsed, std::string_view expected) -> Value {
        if (!parsed) throw UsageError(fmt::format("setting {} takes {}, not \"{}\"", key, expected, text));
        return *parsed;
    };
    if (std::holds_alternative<bool>(model)) return require(ParseBool(text), "true or false");
    if (std::holds_alternative<int>(model)) return require(ParseInt(text), "a whole number");
    if (std::holds_alternative<float>(model)) return require(ParseFloat(text), "a number");
    return std::string(text);
}

bool SetIfDeclared(std::string_view key, std::string_view text) {
    SettingTable& table = TheSettings();
    const std::scoped_lock lock(table.mutex);
    const auto found = table.entries.find(key);
    if (found == table.entries.end()) return false;
    // If the text does not parse, this throws before the assignment and the old value stays.
    found->second.value = ParseLike(found->second.shipped, key, text);
    return true;
}

} // namespace

void Set(std::string_view key, std::string_view text) {
    if (!SetIfDeclared(key, text)) throw UsageError(fmt::format("there is no setting \"{}\"", key));
}

// Lines take effect one by one: those before a faulty line stay in force, and of two lines with
// one key the later wins.
void LoadFile(const std::filesystem::path& path) {
    const std::optional<std::string> text = Files::Read(path);
    if (!text) throw UsageError(fmt::format("cannot read {}", path.string()));
    int number = 0;
    for (const std::string& padded : Strings::Split(*text, '\n')) {
        // Skipped lines are counted too, so the number matches the one an editor shows.
        const std::string place = fmt::format("{}:{}", path.string(), ++number);
        const std::string_view line = Strings::Trim(padded);
        if (line.empty() || line.starts_with('#')) continue;
        // Only the first equals sign divides the line: "a=b=c" sets a to "b=c".
        const auto equals = line.find('=');
        if (equals == line.npos) throw UsageError(place + ": expected KEY=VALUE");
        const std::string_view key = Strings::Trim(line.substr(0, equals));
        try {
            if (!SetIfDeclared(key, Strings::Trim(line.substr(equals + 1))))
                Log::Warning("[Settings] {0}: this program has no setting \"{1}\"", place, key);
        } catch (const UsageError& error) {
            throw UsageError(place + ": " + error.what());
        }
    }
}

void Reset() {
    const std::scoped_lock lock(TheSettings().mutex);
    for (auto& [key, setting] : TheSettings().entries) setting.value = setting.shipped;
}

// Shows the shipped values, even where an override is in force, in the order of the keys.
std::string Describe() {
    const std::scoped_lock lock(TheSettings().mutex);
    std::string text;
    for (const auto& [key, setting] : TheSettings().entries) {
        const auto shipped = std::visit([](const auto& value) { return fmt::format("{}", value); }, setting.shipped);
        text += fmt::format("  {}={}\n      {}\n", key, shipped, setting.help);
    }
    return text;
}

void Declare(std::string_view key, Value shipped, std::string_view help) {
    const std::scoped_lock lock(TheSettings().mutex);
    // An existing entry is left as it is, so a key may be declared twice with equal shipped
    // values, and the first help text stays. A different type also counts as a different value.
    const auto [entry, added] =
        TheSettings().entries.try_emplace(std::string(key), shipped, shipped, std::string(help));
    if (entry->second.shipped != shipped) throw std::logic_error(fmt::format("Setting {} has two shipped values", key));
}

Value ValueOf(std::string_view key) {
    const std::scoped_lock lock(TheSettings().mutex);
    return TheSettings().entries.at(std::string(key)).value;
}

} // namespace Torvane::Settings
