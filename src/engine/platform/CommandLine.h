#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

// The options that all our programs share. Arguments that do not start with "--" are left to the program.
struct CommandLine {
    bool headless = false;
    std::vector<std::string> arguments;
    // Set when the program should end at once: 0 after --help or --version, 2 after a mistake.
    std::optional<int> exitCode;

    // Applies --config and --set to the settings, in the order given, and --data-dir to the user's folders. Prints
    // the help, the version or one line about a mistake.
    static CommandLine Apply(std::string_view program, const std::vector<std::string>& words);
    static CommandLine Apply(std::string_view program, int argc, char** argv);

    // The command line that was applied last in this process.
    static CommandLine& Current();
};

} // namespace Torvane
