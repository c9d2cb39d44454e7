/*
 * Reads the words from left to right and acts on each option as it is met, so settings and folders
 * applied before a mistake stay applied. ReadCommandLine reports mistakes by throwing UsageError,
 * which Apply turns into one line on stderr and an exit code. Only a command line read without
 * such an error is stored in Current.
 */
#include "engine/platform/CommandLine.h"

#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"

#include <cstdio>
#include <fmt/core.h>

namespace Torvane {
namespace {

constexpr int UsageExitCode = 2;
constexpr std::string_view OptionsHelp = R"(  --config FILE     read settings from lines of KEY=VALUE
  --set KEY=VALUE   override one setting
  --data-dir DIR    keep preferences and logs there
  --headless        run without a window or sound
  --help            print this text
  --version         print the version
)";

void ApplyAssignment(std::string_view assignment) {
    // Splits at the first equals sign, so "a=b=c" sets a to "b=c".
    const auto equals = assignment.find('=');
    if (equals == assignment.npos) throw UsageError("--set takes KEY=VALUE");
    Settings::Set(assignment.substr(0, equals), assignment.substr(equals + 1));
}

CommandLine ReadCommandLine(std::string_view program, const std::vector<std::string>& words) {
    CommandLine line;
    // An exit code ends the loop, so words after --help or --version have no effect.
    for (std::size_t i = 0; i < words.size() && !line.exitCode; ++i) {
        const std::string& word = words[i];
        const auto value = [&]() -> const std::string& {
            // Moves on to the next word, so that the loop does not read the value as an option.
            // `word` still names the option for the message.
            if (++i == words.size()) throw UsageError(word + " needs a value");
            return words[i];
        };
        if (word == "--config") {
            Settings::LoadFile(value());
        } else if (word == "--set") {
            ApplyAssignment(value());
        } else if (word == "--data-dir") {
            Files::SetDataFolder(value());
        } else if (word == "--headless") {
            line.headless = true;
        } else if (word == "--help") {
            fmt::print("Usage: {} [OPTION]...\n\n{}\nSettings:\n{}", program, OptionsHelp, Settings::Describe());
            line.exitCode = 0;
        } else if (word == "--version") {
            fmt::print("{} {}\n", program, TORVANE_VERSION);
            line.exitCode = 0;
        } else if (word.starts_with("--")) {
            // "--config=FILE" also ends up here, reported as "--config", because a value must be a
            // word of its own.
            throw UsageError("unknown option " + word.substr(0, word.find('=')));
        } else {
            line.arguments.push_back(word);
        }
    }
    return line;
}

} // namespace

CommandLine CommandLine::Apply(std::string_view program, const std::vector<std::string>& words) {
    try {
        return Current() = ReadCommandLine(program, words);
    } catch (const UsageError& error) {
        fmt::print(stderr, "{}: {} (see --help)\n", program, error.what());
        return {.exitCode = UsageExitCode};
    }
}

CommandLine CommandLine::Apply(std::string_view program, int argc, char** argv) {
    // Skips the program's name, and gives an empty list when argc is 0.
    return Apply(program, std::vector<std::string>(argv + (argc > 0), argv + argc));
}

CommandLine& CommandLine::Current() {
    static CommandLine current;
    return current;
}

} // namespace Torvane
